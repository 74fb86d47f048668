/*
 * Finds and drives other processes' windows for the end-to-end tests. Top-level windows are found
 * by passing a Search record through EnumWindows's lParam, and the Wait functions poll those
 * searches through WaitUntil every 20 ms until a deadline. Text is read with the ANSI window-text
 * calls, or, for controls of another process, with wide messages converted to ANSI or UTF-8.
 * Buttons are pressed by posting the WM_COMMAND a click sends, so a modal box they open does not
 * block the test.
 */
#include "desktop.h"

#include <algorithm>
#include <thread>

#include "captions.h"
#include "gdi_guards.h"
#include "wide_text.h"

namespace {
// The control id both message-box readers look up to reach the box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

// One EnumWindows search: the filter and the first match. The strings are held by reference, so a
// Search must not outlive the arguments of the FindTopWindow call that builds it.
struct Search {
    DWORD processId;
    const std::string& className;
    const std::string& caption;
    HWND found = nullptr;
};

// Reads into a 256-character buffer and trims it to the length GetClassNameA reports; a failure
// reports 0 and gives an empty name.
std::string ClassOf(HWND window) {
    std::string name(256, '\0');
    name.resize(static_cast<std::size_t>(
        GetClassNameA(window, name.data(), static_cast<int>(name.size()))));
    return name;
}

// Called once per top-level window; returning FALSE stops the enumeration, so found is the first
// window in enumeration order that passes the process, class and caption filters.
BOOL CALLBACK MatchTopWindow(HWND window, LPARAM lParam) {
    Search& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search.processId != 0 && owner != search.processId) return TRUE;
    if (ClassOf(window) != search.className) return TRUE;
    if (!search.caption.empty() && WindowText(window) != search.caption) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

// Two passes: the first call only measures the byte count, the second fills a string of exactly
// that size.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

// The condition is asked once more after the deadline, so one that came true during the last sleep
// still counts; a zero timeout asks it at most twice.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

HWND FindTopWindow(DWORD processId, const std::string& className, const std::string& caption) {
    Search search{processId, className, caption};
    EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopWindow(DWORD processId, const std::string& className, const std::string& caption,
                      std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    // The lambda keeps the last window found, which is returned even though WaitUntil's own answer
    // is ignored.
    WaitUntil([&] { return (found = FindTopWindow(processId, className, caption)) != nullptr; },
              timeout);
    return found;
}

std::string WindowText(HWND window) {
    // The reported length plus one leaves room for the terminator; the string is then cut to the
    // count actually copied, which is shorter if the text shrank in between.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string ControlText(HWND dialog, int controlId) {
    return WindowText(GetDlgItem(dialog, controlId));
}

namespace {
// Asked in UTF-16 for the same reason as ListBoxLines below.
std::wstring WideControlText(HWND control) {
    // Plus one for the null WM_GETTEXT writes; the copied count excludes it, so the resize drops
    // it.
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}
}  // namespace

std::string EditControlText(HWND control) { return Narrow(WideControlText(control)); }

std::string EditControlTextUtf8(HWND control) { return Utf8FromWide(WideControlText(control)); }

std::vector<std::string> ListBoxLines(HWND listBox) {
    return ItemTexts(listBox, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ItemTexts(HWND control, UINT countMessage, UINT lengthMessage,
                                   UINT textMessage) {
    // An ANSI item text asked of another process comes back in UTF-16 under
    // Wine, so ask in UTF-16 and convert. LB_ERR and CB_ERR are both -1.
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(control, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(control, lengthMessage, i, 0);
        // A negative length is clamped to 0 so the buffer still holds one character, and a failed
        // copy leaves an empty item rather than a negative size.
        std::wstring item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
        items.push_back(Narrow(item));
    }
    return items;
}

int ScreenPixelsOfColour(HWND window, COLORREF colour) {
    RECT place{};
    if (!GetWindowRect(window, &place)) return 0;
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;

    // One copy of the screen area into 32-bit pixels, top row first.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueGdiObject copy(
        CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const WindowDc screen(nullptr);
    const MemoryDc memory(screen.get());
    // Any GDI object that could not be made gives 0, the same answer as a window with no matching
    // pixel.
    if (!copy.get() || !screen.get() || !memory.get()) return 0;
    {
        const SelectedObject into(memory.get(), copy.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), place.left, place.top, SRCCOPY);
    }
    const auto* pixels = static_cast<const RGBQUAD*>(bits);
    int count = 0;
    for (int i = 0; i < width * height; ++i) {
        // RGB rebuilds a COLORREF from the RGBQUAD's separate channels so it compares with colour;
        // the fourth byte is ignored. A 100 by 40 window compares 4000 pixels.
        count += RGB(pixels[i].rgbRed, pixels[i].rgbGreen, pixels[i].rgbBlue) == colour;
    }
    return count;
}

// Posted, not sent, so this returns at once even when the click starts a modal loop in the other
// process; lParam carries the button's window, as a click's notification does.
void PressButton(HWND dialog, int buttonId) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

bool PostedMessagesHandled(HWND button) {
    // Posted so it queues behind every earlier posted message; the pushed state can only show once
    // they are handled. The wait uses the default 10 s.
    PostMessageA(button, BM_SETSTATE, TRUE, 0);
    const bool handled =
        WaitUntil([&] { return (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; });
    // Clears the pushed look again even when the wait failed.
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
    return handled;
}

HWND WaitForShownDialog(DWORD processId, const std::string& caption,
                        std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = FindTopWindow(processId, kDialogClass, caption);
            return found && IsWindowVisible(found);
        },
        timeout);
    // The last hit is checked again, so a dialog found but not shown by the deadline gives null
    // rather than a hidden window.
    return found && IsWindowVisible(found) ? found : nullptr;
}

HWND WaitForMessageBox(DWORD processId, const std::string& caption,
                       std::chrono::milliseconds timeout) {
    // Message boxes have the dialog class, so the dialog wait finds them.
    return WaitForShownDialog(processId, caption, timeout);
}

std::string MessageBoxText(HWND messageBox) { return ControlText(messageBox, kMessageBoxTextId); }

// Read through the wide calls so that characters outside the ANSI code page survive into the
// UTF-8.
std::string MessageBoxTextUtf8(HWND messageBox) {
    const HWND text = GetDlgItem(messageBox, kMessageBoxTextId);
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
    wide.resize(
        static_cast<std::size_t>(GetWindowTextW(text, wide.data(), static_cast<int>(wide.size()))));
    return Utf8FromWide(wide);
}

// The box's answer buttons take the same posted WM_COMMAND as a dialog button.
void AnswerMessageBox(HWND messageBox, int buttonId) { PressButton(messageBox, buttonId); }
