/*
 * Drives another process's wizard window from a test. The constructor starts the command line.
 * WaitForWindow must come before the other calls, because it stores the found frame in window_,
 * which PageText, VisibleControl, Page, PressMainButton and Screenshot all read. Searches poll
 * EnumWindows through WaitUntil, matching on process ID, visibility, dialog class, caption without
 * trailing spaces, and a child control ID. The destructor ends the process if it still runs.
 */
#include "wizard.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "captions.h"
#include "desktop.h"
#include "installation.h"

namespace {
constexpr int kMainButtonId = IDOK;  // Next, Install, Uninstall, Finish
// The Back button's ID tells the wizard frame apart from a message box with the same caption,
// which is found by kMessageTextId instead.
constexpr int kBackButtonId = 3;     // only a wizard has it
constexpr int kMessageTextId = 0xFFFF;

struct Search {
    DWORD processId;
    std::string caption;
    int childId;
    HWND found = nullptr;
};

// Some pages add a space to the caption.
std::string WithoutTrailingSpaces(std::string text) {
    // For all-space text, find_last_not_of gives npos, npos + 1 wraps to 0 and everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

BOOL CALLBACK MatchWindowWithChild(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    if (std::string(className) != kDialogClass ||
        WithoutTrailingSpaces(WindowText(window)) != search.caption)
        return TRUE;
    if (!GetDlgItem(window, search.childId)) return TRUE;
    search.found = window;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}

HWND WaitForWindowWithChild(DWORD processId, const std::string& caption, int childId,
                            std::chrono::milliseconds timeout) {
    Search search{processId, caption, childId};
    WaitUntil(
        [&] {
            EnumWindows(MatchWindowWithChild, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeout);
    // Stays null when the timeout passes with no match.
    return search.found;
}

BOOL CALLBACK CollectVisible(HWND control, LPARAM parameter) {
    if (IsWindowVisible(control))
        reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(control);
    return TRUE;
}

std::vector<HWND> VisibleControls(HWND window) {
    std::vector<HWND> controls;
    // EnumChildWindows also visits descendants, so controls inside the nested page dialog are
    // included; a null window gives an empty list.
    if (window) EnumChildWindows(window, CollectVisible, reinterpret_cast<LPARAM>(&controls));
    return controls;
}
}  // namespace

Wizard::Wizard(const std::string& commandLine, std::string caption) : caption_(std::move(caption)) {
    unsigned long processId = 0;
    process_ = StartCommandLine(commandLine, &processId);
    if (!process_.IsValid()) throw std::runtime_error("cannot start " + commandLine);
    processId_ = processId;
}

Wizard::~Wizard() {
    // WAIT_TIMEOUT after a zero wait means the process still runs; it is ended with exit code 1
    // and given up to ten seconds.
    if (process_.IsValid() && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 10000);
    }
}

HWND Wizard::WaitForWindow(std::chrono::milliseconds timeout) {
    window_ = WaitForWindowWithChild(processId_, caption_, kBackButtonId, timeout);
    return window_;
}

HWND Wizard::WaitForMessageBox(std::chrono::milliseconds timeout) const {
    return WaitForWindowWithChild(processId_, caption_, kMessageTextId, timeout);
}

std::string Wizard::PageText() const {
    std::string text;
    // Asked of each control: an edit control's text is not its window text.
    for (HWND control : VisibleControls(window_))
        text += EditControlTextUtf8(control) + '\n';
    return text;
}

bool Wizard::WaitForPageWith(const std::string& part, std::chrono::milliseconds timeout) const {
    return WaitUntil([&] { return PageText().find(part) != std::string::npos; }, timeout);
}

HWND Wizard::VisibleControl(const std::string& text) const {
    for (HWND control : VisibleControls(window_))
        if (WindowText(control) == text) return control;
    return nullptr;
}

// Painting comes after every other message: asked for now, it is done when
// the call returns, as it waits for the other process.
void Wizard::Screenshot(const std::string& name) const {
    // A message box is included only if one is open at this moment; null entries are skipped.
    for (HWND window : {window_, WaitForMessageBox(0ms)}) {
        if (window)
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    ScreenshotIfAsked(name);
}

HWND Wizard::Page() const {
    // Walks the frame's direct dialog children and returns the first visible one, the page now
    // shown.
    for (HWND child = FindWindowExA(window_, nullptr, kDialogClass, nullptr); child;
         child = FindWindowExA(window_, child, kDialogClass, nullptr)) {
        if (IsWindowVisible(child)) return child;
    }
    return nullptr;
}

void Wizard::PressMainButton() const { PressButton(window_, kMainButtonId); }

std::optional<DWORD> Wizard::WaitForExit(std::chrono::milliseconds timeout) {
    // Returns nullopt on timeout; the exit code is read only after the process has ended.
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

// Wine runs a program of the machine itself (here ImageMagick's import)
// when asked to start it by its path, but its process handle does not wait
// for it: the picture is taken once its file has appeared and stopped
// growing.
void ScreenshotIfAsked(const std::string& name) {
    const DWORD length = GetEnvironmentVariableA("QUILLON_WIZARD_SHOTS", nullptr, 0);
    if (length == 0) return;
    std::string folder(length, '\0');
    // The first call's length counts the NUL and the second's does not, so "/tmp/s" gives 7 then
    // 6, and the resize drops the NUL.
    folder.resize(GetEnvironmentVariableA("QUILLON_WIZARD_SHOTS", folder.data(), length));
    const std::string shot = folder + "/" + name + ".png";
    const std::string shotSeenFromWine = "Z:" + shot;
    // The old picture is deleted first so that its size cannot count as settled.
    DeleteFileA(shotSeenFromWine.c_str());
    const UniqueHandle process = StartCommandLine("/usr/bin/import -window root " + shot);
    if (!process.IsValid()) return;
    const auto size = [&]() -> long long {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExA(shotSeenFromWine.c_str(), GetFileExInfoStandard, &data)) return 0;
        return data.nFileSizeLow;
    };
    long long last = -1;
    WaitUntil(
        [&] {
            const long long now = size();
            // Settled means a nonzero size unchanged across two polls about 200 ms apart; only the
            // low 32 bits of the size are read.
            const bool settled = now > 0 && now == last;
            last = now;
            Sleep(200);
            return settled;
        },
        20s);
}
