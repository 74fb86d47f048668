// Drives the programs' dialogs from a shell script, as the end-to-end tests
// do from C++: scripts/run uses it to get past the start-up dialogs to the
// main menu and to know when the notifier has ended.
//
//   window_driver wait-any SECONDS CAPTION...  prints the caption of the first
//                                              dialog shown with one of them
//   window_driver press CAPTION BUTTON_ID      presses a button of that dialog
//   window_driver click CAPTION CONTROL_ID     clicks a check box or radio button
//                                              of that dialog, as the mouse does
//   window_driver wait-gone CLASS [CAPTION]    returns once no top-level window
//                                              of the class (and caption) is left
//   window_driver choose CAPTION TEXT          types TEXT into the name field of
//                                              the Open or Save dialog with that
//                                              caption and presses its button
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "captions.h"
#include "desktop.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kNotFound = 1;

int WaitForAny(int seconds, const std::vector<std::string>& captions) {
    std::string shown;
    const bool found = WaitUntil(
        [&] {
            for (const std::string& caption : captions) {
                // Shown, so that it is whole when the script looks at it.
                const HWND dialog = FindTopWindow(0, kDialogClass, caption);
                if (dialog && IsWindowVisible(dialog)) {
                    shown = caption;
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(seconds));
    if (!found) return kNotFound;
    std::printf("%s\n", shown.c_str());
    return 0;
}

int Press(const std::string& caption, int buttonId) {
    const HWND dialog = FindTopWindow(0, kDialogClass, caption);
    if (!dialog) return kNotFound;
    PressButton(dialog, buttonId);
    return 0;
}

int Click(const std::string& caption, int controlId) {
    const HWND dialog = FindTopWindow(0, kDialogClass, caption);
    if (!dialog) return kNotFound;
    PostMessageA(GetDlgItem(dialog, controlId), BM_CLICK, 0, 0);
    return 0;
}

BOOL CALLBACK FindShownEdit(HWND child, LPARAM found) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

int Choose(const std::string& caption, const std::string& text) {
    const HWND dialog = FindTopWindow(0, kDialogClass, caption);
    if (!dialog) return kNotFound;
    HWND field = nullptr;
    EnumChildWindows(dialog, FindShownEdit, reinterpret_cast<LPARAM>(&field));
    if (!field) return kNotFound;
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PressButton(dialog, IDOK);
    return 0;
}

int WaitUntilGone(const std::string& className, const std::string& caption) {
    while (FindTopWindow(0, className, caption))
        Sleep(250);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "wait-any") {
        return WaitForAny(std::atoi(args[1].c_str()), {args.begin() + 2, args.end()});
    }
    if (args.size() == 3 && args[0] == "press") return Press(args[1], std::atoi(args[2].c_str()));
    if (args.size() == 3 && args[0] == "click") return Click(args[1], std::atoi(args[2].c_str()));
    if (args.size() == 3 && args[0] == "choose") return Choose(args[1], args[2]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "wait-gone") {
        return WaitUntilGone(args[1], args.size() == 3 ? args[2] : std::string());
    }
    std::fprintf(stderr,
                 "usage: window_driver wait-any SECONDS CAPTION... | press CAPTION BUTTON_ID | "
                 "click CAPTION CONTROL_ID | wait-gone CLASS [CAPTION] | choose CAPTION TEXT\n");
    return kUsageError;
}
