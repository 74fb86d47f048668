#include "events_editor_dialog.h"

#include "calendar.h"
#include "control_messages.h"
#include "desk_state.h"
#include "dialog_icon.h"
#include "editor_commands.h"
#include "editor_database_access.h"
#include "editor_delete_command.h"
#include "editor_entry_area.h"
#include "editor_event_list.h"
#include "editor_save_command.h"
#include "editor_state.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "event_entry.h"
#include "resource.h"
#include "settings_store.h"

namespace {
constexpr INT_PTR kDoneResult = IDC_EDITOR_DONE;
constexpr INT_PTR kDialogFailed = -1;
// Answers to WM_VKEYTOITEM: the key was dealt with, or the list handles it.
constexpr INT_PTR kKeyHandled = -2;
constexpr INT_PTR kKeyToList = -1;

void DisableCloseItem(HWND dialog) {
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void ApplyStoredSortOrder(HWND dialog) {
    EditorState& editor = Editor();
    editor.SortByName = ReadSetting(OpenSettingsKey(), setting::kSortByName) == 1;
    RefillEventList(dialog, Events(), editor.SortByName);
    SetDlgItemTextA(dialog, IDC_SORT_ORDER,
                    editor.SortByName ? editor_text::kSortByDate : editor_text::kSortByName);
}

// The fields take no more than an event keeps, so that nothing typed is cut
// off unseen on saving.
void LimitTextFields(HWND dialog) {
    for (const int editId : {IDC_FIRST_NAME, IDC_LAST_NAME})
        SendDlgItemMessageA(dialog, editId, EM_LIMITTEXT, kMaxEntryLength, 0);
    SendDlgItemMessageA(dialog, IDC_DESCRIPTION, CB_LIMITTEXT, kMaxEntryLength, 0);
}

void OfferStoredDescriptions(HWND dialog) {
    ReadEventDescriptions(OpenSettingsKey(), Editor().Descriptions);
    RefillDescriptionBox(dialog);
}

// The event being edited, whose day the day box keeps offering; null in
// new-event mode.
const Event* EditedEvent() {
    const EditorState& editor = Editor();
    if (!editor.EditMode) return nullptr;
    return &Events().At(static_cast<unsigned>(editor.Edited.Row), editor.Edited.ByName);
}

BOOL OnInitDialog(HWND dialog) {
    EditorState& editor = Editor();
    editor.Dialog = dialog;
    SetSharedDialogIcon(dialog, IDI_DESK);
    DisableCloseItem(dialog);
    ShrinkToHideEntryArea(dialog);
    SetListTabStops(dialog);
    LimitTextFields(dialog);
    ApplyStoredSortOrder(dialog);
    FillMonthBox(dialog, CurrentMonth());
    SetDlgItemTextA(dialog, IDC_YEAR, "");
    RebuildDayBox(dialog, nullptr);
    SelectDay(dialog, CurrentDay());
    EnterNewEventMode(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), FALSE);
    editor.EntryAreaShown = false;
    OfferStoredDescriptions(dialog);
    ResetFocus(dialog);
    return FALSE;  // the focus is set
}

void OnListNotification(HWND dialog, int notification) {
    if (notification == LBN_DBLCLK) EditSelectedRow(dialog);
    if (notification == LBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), TRUE);
}

void OnYearNotification(HWND dialog, int notification) {
    if (notification == EN_SETFOCUS && Desk().FirstRun) {
        Editor().YearHintShown = true;
        ShowStatus(editor_text::kYearHint);
    }
    if (notification == EN_CHANGE) {
        RebuildDayBox(dialog, EditedEvent());
        ClearShownError();
    }
}

// Changing what the user typed or chose ends an error on show. The
// description box's own edit field is left out: it reports its typing as
// CBN_EDITCHANGE.
void OnFieldNotification(HWND dialog, int controlId, int notification) {
    if (controlId == IDC_MONTH && notification == CBN_SELENDOK) RebuildDayBox(dialog, EditedEvent());
    const bool typed = notification == EN_CHANGE;
    const bool picked = notification == CBN_CLOSEUP;
    if ((typed && (controlId == IDC_FIRST_NAME || controlId == IDC_LAST_NAME)) ||
        (picked &&
         (controlId == IDC_MONTH || controlId == IDC_DAY || controlId == IDC_DESCRIPTION))) {
        ClearShownError();
    }
}

// Escape (IDCANCEL) is not handled: the editor ends only through "Done".
BOOL OnCommand(HWND dialog, int controlId, int notification) {
    switch (controlId) {
        case IDC_EVENT_LIST:
            OnListNotification(dialog, notification);
            return TRUE;
        case IDC_YEAR:
            OnYearNotification(dialog, notification);
            return TRUE;
        case IDC_FIRST_NAME:
        case IDC_LAST_NAME:
        case IDC_MONTH:
        case IDC_DAY:
        case IDC_DESCRIPTION:
            OnFieldNotification(dialog, controlId, notification);
            return TRUE;
        case IDC_SHOW_ENTRY_AREA:
            ToggleEntryArea(dialog);
            return TRUE;
        case IDC_SORT_ORDER:
            ToggleSortOrder(dialog);
            return TRUE;
        case IDC_EDITOR_DONE:
            FinishEditing(dialog, kDoneResult);
            return TRUE;
        case IDC_SAVE_EVENT:
            SaveEntry(dialog);
            return TRUE;
        case IDC_CANCEL_EDIT:
            CancelEdit(dialog);
            return TRUE;
        case IDC_DELETE_EVENT:
            DeleteSelectedEvent(dialog);
            return TRUE;
    }
    return FALSE;
}

// The Delete key in the list deletes the selected event; the list keeps the
// focus and does nothing more with the key.
INT_PTR OnListKey(HWND dialog, UINT key) {
    if (key != VK_DELETE) return kKeyToList;
    DeleteSelectedEvent(dialog);
    SetFocus(GetDlgItem(dialog, IDC_EVENT_LIST));
    return kKeyHandled;
}

// Sent by the editor to itself after each change of the database.
BOOL OnForceResort(HWND dialog) {
    RefillEventList(dialog, Events(), Editor().SortByName);
    return TRUE;
}

INT_PTR CALLBACK EventsEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ForceResortMessageId() && message != 0) return OnForceResort(dialog);
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        case WM_TIMER:
            return OnStatusTimer(wParam);
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(
                StatusLineColours(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
        case WM_VKEYTOITEM:
            return OnListKey(dialog, LOWORD(wParam));
    }
    return FALSE;
}
}  // namespace

void ShowEventsEditor(HWND owner) {
    const INT_PTR result = DialogBoxParamA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EVENTS_EDITOR), owner, EventsEditorProc, 0);
    Editor().Dialog = nullptr;
    if (result == kDialogFailed) {
        MessageBoxA(owner, editor_text::kNotOpenedText, editor_text::kNotOpenedCaption,
                    MB_OK | MB_ICONEXCLAMATION);
    }
}
