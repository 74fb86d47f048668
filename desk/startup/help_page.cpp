#include "help_page.h"

#include <shellapi.h>

#include <string>
#include <thread>
#include <utility>

#include "program_directory.h"
#include "unique_handle.h"
#include "utf8_message_box.h"
#include "wide_text.h"

namespace {
constexpr wchar_t kOpenVerb[] = L"open";
constexpr char kNotOpenedCaption[] = "Event 'Quillon Error";
constexpr char kNotOpenedText[] = "Could not open the help page\r\n";
constexpr char kNotOpenedAdvice[] = "\r\n\r\nOpen it in a web browser.";
// A program that hands the page on to a browser and fails to find one ends
// within a second or two; a browser itself runs on, or ends well.
constexpr DWORD kViewerFailureWaitMs = 30'000;

std::string HelpPagePath() { return ProgramDirectory() + kHelpPageFileName; }

// Waits off the dialog's thread, which must stay responsive meanwhile.
void ReportIfViewerFails(HWND owner, UniqueHandle viewer) {
    std::thread([owner, viewer = std::move(viewer)] {
        DWORD exitCode = 0;
        if (WaitForSingleObject(viewer.get(), kViewerFailureWaitMs) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(viewer.get(), &exitCode) && exitCode != 0) {
            PostMessageA(owner, kHelpPageFailedMessage, 0, 0);
        }
    }).detach();
}
}  // namespace

void OpenHelpPage(HWND owner) {
    const std::wstring page = WideFromUtf8(HelpPagePath());
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof(open);
    // The failure is told below, once, rather than by the shell too.
    open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    open.lpVerb = kOpenVerb;
    open.lpFile = page.c_str();
    open.nShow = SW_SHOWNORMAL;
    // No browser, no page: the user would otherwise wait for a page that
    // never comes.
    if (!ShellExecuteExW(&open)) {
        SayHelpPageNotOpened(owner);
        return;
    }
    // Null when the shell handed the page to a program already running.
    if (open.hProcess) ReportIfViewerFails(owner, UniqueHandle(open.hProcess));
}

void SayHelpPageNotOpened(HWND owner) {
    const std::string text = kNotOpenedText + HelpPagePath() + kNotOpenedAdvice;
    MessageBoxUtf8(owner, text, kNotOpenedCaption, MB_OK | MB_ICONWARNING);
}
