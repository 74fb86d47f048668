#include "main_menu_dialog.h"

#include "desk_state.h"
#include "event_dump_command.h"
#include "events_editor_dialog.h"
#include "help_page.h"
#include "resource.h"

namespace {
constexpr INT_PTR kLeftResult = IDCANCEL;
constexpr INT_PTR kDialogFailed = -1;

// The big icon belongs to the window class that all of the program's dialogs
// share, so every dialog opened later shows it too.
void SetSharedDialogIcon(HWND dialog, int iconId) {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId));
    SetClassLongPtrA(dialog, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}

BOOL OnInitDialog(HWND dialog) {
    SetSharedDialogIcon(dialog, IDI_DESK);
    return TRUE;  // the system gives the focus to the first button
}

void OnCommand(HWND dialog, int commandId) {
    switch (commandId) {
        case IDC_VIEW_EVENTS:
            ShowEventsEditor(dialog);
            break;
        case IDC_EVENT_DUMP:
            WriteAndOpenEventDump(*Desk().Database);
            break;
        case IDHELP:
            OpenHelpPage();
            break;
        case IDCANCEL:  // "D&one", the close box and the Escape key
            EndDialog(dialog, kLeftResult);
            break;
    }
}

INT_PTR CALLBACK MainMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            OnCommand(dialog, LOWORD(wParam));
            return FALSE;
    }
    return FALSE;
}
}  // namespace

bool RunMainMenu(HINSTANCE instance) {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN_MENU), nullptr, MainMenuProc, 0) !=
           kDialogFailed;
}
