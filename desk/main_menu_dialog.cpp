#include "main_menu_dialog.h"

#include "dialog_icon.h"
#include "event_dump_command.h"
#include "events_editor_dialog.h"
#include "help_page.h"
#include "import_export_dialog.h"
#include "options_dialog.h"
#include "resource.h"

namespace {
constexpr INT_PTR kLeftResult = IDCANCEL;
constexpr INT_PTR kDialogFailed = -1;

// Null only for the messages a dialog gets before WM_INITDIALOG.
DeskState* DeskOf(HWND dialog) {
    return reinterpret_cast<DeskState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

BOOL OnInitDialog(HWND dialog, DeskState* desk) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(desk));
    SetSharedDialogIcon(dialog, IDI_DESK);
    return TRUE;  // the system gives the focus to the first button
}

// The options dialog puts its own icon on the class the dialogs share; the
// main menu takes its icon back once that dialog has closed. Its title bar was
// drawn again, with the options icon, as it became active on the dialog's
// closing, so it is drawn once more.
void ShowOptions(HWND menu) {
    ShowNotificationOptions(menu);
    SetSharedDialogIcon(menu, IDI_DESK);
    RedrawWindow(menu, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void OnCommand(HWND dialog, int commandId) {
    DeskState* desk = DeskOf(dialog);
    if (!desk) return;
    switch (commandId) {
        case IDC_NOTIFICATION_OPTIONS:
            ShowOptions(dialog);
            break;
        case IDC_VIEW_EVENTS:
            ShowEventsEditor(dialog, *desk->Database, desk->Editor, desk->FirstRun);
            break;
        case IDC_EVENT_DUMP:
            WriteAndOpenEventDump(*desk->Database);
            break;
        case IDHELP:
            OpenHelpPage(dialog);
            break;
        case IDC_IMPORT_EXPORT:
            ShowImportExport(dialog, desk->Database, desk->EventsFilePath, desk->FileDialogFolder);
            break;
        case IDCANCEL:  // "D&one", the close box and the Escape key
            EndDialog(dialog, kLeftResult);
            break;
    }
}

INT_PTR CALLBACK MainMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog, reinterpret_cast<DeskState*>(lParam));
        case WM_COMMAND:
            OnCommand(dialog, LOWORD(wParam));
            return FALSE;
        case kHelpPageFailedMessage:
            SayHelpPageNotOpened(dialog);
            return TRUE;
    }
    return FALSE;
}
}  // namespace

bool RunMainMenu(HINSTANCE instance, DeskState& desk) {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN_MENU), nullptr, MainMenuProc,
                           reinterpret_cast<LPARAM>(&desk)) != kDialogFailed;
}
