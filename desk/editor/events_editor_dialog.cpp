#include "events_editor_dialog.h"

#include <memory>
#include <optional>

#include "calendar.h"
#include "close_item.h"
#include "dialog_icon.h"
#include "editor_commands.h"
#include "editor_entry_area.h"
#include "editor_event_list.h"
#include "editor_list_look.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "force_resort_message.h"
#include "resource.h"
#include "settings_store.h"

namespace {
constexpr INT_PTR kDoneResult = IDC_EDITOR_DONE;
constexpr INT_PTR kDialogFailed = -1;
// Answers to WM_VKEYTOITEM: the key was dealt with, or the list handles it.
constexpr INT_PTR kKeyHandled = -2;
constexpr INT_PTR kKeyToList = -1;

// What ShowEventsEditor hands to the dialog's opening.
struct EditorOpening {
    EventDatabase& Events;
    EditorMemory& Memory;
    bool FirstRun;
};

// Null only for the messages a dialog gets before WM_INITDIALOG and after
// WM_NCDESTROY.
EventsEditor* EditorOf(HWND dialog) {
    return reinterpret_cast<EventsEditor*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void ApplyStoredSortOrder(EventsEditor& editor) {
    editor.Memory.SortByName = ReadSetting(OpenSettingsKey(), setting::kSortByName) == 1;
    RefillEventList(editor);
    SetDlgItemTextA(editor.Dialog, IDC_SORT_ORDER,
                    editor.Memory.SortByName ? editor_text::kSortByDate : editor_text::kSortByName);
}

void OfferStoredDescriptions(EventsEditor& editor) {
    ReadEventDescriptions(OpenSettingsKey(), editor.Memory.Descriptions);
    RefillDescriptionBox(editor);
}

BOOL OnInitDialog(HWND dialog, const EditorOpening& opening) {
    auto owned = std::make_unique<EventsEditor>(dialog, opening.Events, opening.Memory,
                                                opening.FirstRun);
    EventsEditor& editor = *owned;
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(owned.release()));

    SetSharedDialogIcon(dialog, IDI_DESK);
    GreyCloseItem(dialog);
    GiveListInnerMargin(GetDlgItem(dialog, IDC_EVENT_LIST));
    KeepLabelOffList(GetDlgItem(dialog, IDC_EVENT_LIST), GetDlgItem(dialog, IDC_EDIT_HINT));
    HideEntryArea(editor);
    SetListTabStops(dialog);
    LimitTextFields(dialog);
    ApplyStoredSortOrder(editor);
    FillMonthBox(dialog, CurrentMonth());
    SetDlgItemTextA(dialog, IDC_YEAR, "");
    RebuildDayBox(dialog, std::nullopt);
    SelectDay(dialog, CurrentDay());
    EnterNewEventMode(editor, NewEventEntry::Explicit);
    EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), FALSE);
    OfferStoredDescriptions(editor);
    ResetFocus(editor);
    return FALSE;  // the focus is set
}

void OnNcDestroy(HWND dialog) {
    const std::unique_ptr<EventsEditor> owned(EditorOf(dialog));
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
}

void OnListNotification(EventsEditor& editor, int notification) {
    if (notification == LBN_DBLCLK) EditSelectedRow(editor);
    if (notification == LBN_SELCHANGE) {
        EnableWindow(GetDlgItem(editor.Dialog, IDC_DELETE_EVENT), TRUE);
    }
}

void OnYearNotification(EventsEditor& editor, int notification) {
    if (notification == EN_SETFOCUS && editor.FirstRun) {
        editor.Memory.YearHintShown = true;
        ShowStatus(editor, editor_text::kYearHint);
    }
    if (notification == EN_CHANGE) {
        RebuildDayBox(editor.Dialog, EditedEvent(editor));
        ClearShownError(editor);
    }
}

// The dialog manager selects the whole text of an edit field that the Tab
// key reaches, so that typing replaces it; a combo box's edit field is no
// such field to it, and the box itself selects its text only the first time
// it gets the focus, on some systems. The description stays in the box after
// a save, so typing the next one would run on from it. A click into the box
// keeps the caret where it points, as in an edit field.
void SelectDescriptionText(const EventsEditor& editor) {
    if (GetKeyState(VK_LBUTTON) < 0) return;
    SendDlgItemMessageA(editor.Dialog, IDC_DESCRIPTION, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

// Changing what the user typed or chose ends an error on show. The
// description box's own edit field is left out: it reports its typing as
// CBN_EDITCHANGE.
void OnFieldNotification(EventsEditor& editor, int controlId, int notification) {
    if (controlId == IDC_MONTH && notification == CBN_SELENDOK) {
        RebuildDayBox(editor.Dialog, EditedEvent(editor));
    }
    if (controlId == IDC_DESCRIPTION && notification == CBN_SETFOCUS) {
        SelectDescriptionText(editor);
    }
    const bool typed = notification == EN_CHANGE;
    const bool picked = notification == CBN_CLOSEUP;
    if ((typed && (controlId == IDC_FIRST_NAME || controlId == IDC_LAST_NAME)) ||
        (picked &&
         (controlId == IDC_MONTH || controlId == IDC_DAY || controlId == IDC_DESCRIPTION))) {
        ClearShownError(editor);
    }
}

// Escape (IDCANCEL) is not handled: the editor ends only through "Done".
BOOL OnCommand(EventsEditor& editor, int controlId, int notification) {
    switch (controlId) {
        case IDC_EVENT_LIST:
            OnListNotification(editor, notification);
            return TRUE;
        case IDC_YEAR:
            OnYearNotification(editor, notification);
            return TRUE;
        case IDC_FIRST_NAME:
        case IDC_LAST_NAME:
        case IDC_MONTH:
        case IDC_DAY:
        case IDC_DESCRIPTION:
            OnFieldNotification(editor, controlId, notification);
            return TRUE;
        case IDC_SHOW_ENTRY_AREA:
            ToggleEntryArea(editor);
            return TRUE;
        case IDC_SORT_ORDER:
            ToggleSortOrder(editor);
            return TRUE;
        case IDC_EDITOR_DONE:
            FinishEditing(editor, kDoneResult);
            return TRUE;
        case IDC_SAVE_EVENT:
            SaveEntry(editor);
            return TRUE;
        case IDC_CANCEL_EDIT:
            CancelEdit(editor);
            return TRUE;
        case IDC_DELETE_EVENT:
            DeleteSelectedEvent(editor);
            return TRUE;
    }
    return FALSE;
}

// The Delete key in the list deletes the selected event; the list keeps the
// focus and does nothing more with the key.
INT_PTR OnListKey(EventsEditor& editor, UINT key) {
    if (key != VK_DELETE) return kKeyToList;
    DeleteSelectedEvent(editor);
    SetFocus(GetDlgItem(editor.Dialog, IDC_EVENT_LIST));
    return kKeyHandled;
}

// Sent by the editor to itself after each change of the database.
BOOL OnForceResort(EventsEditor& editor) {
    RefillEventList(editor);
    return TRUE;
}

INT_PTR CALLBACK EventsEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return OnInitDialog(dialog, *reinterpret_cast<const EditorOpening*>(lParam));
    }
    EventsEditor* const editor = EditorOf(dialog);
    if (!editor) return FALSE;
    if (message == ForceResortMessageId() && message != 0) return OnForceResort(*editor);
    switch (message) {
        case WM_COMMAND:
            return OnCommand(*editor, LOWORD(wParam), HIWORD(wParam));
        case WM_TIMER:
            return OnStatusTimer(*editor, wParam);
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(StatusLineColours(
                *editor, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
        case WM_VKEYTOITEM:
            return OnListKey(*editor, LOWORD(wParam));
        case WM_NCDESTROY:
            OnNcDestroy(dialog);
            return FALSE;
    }
    return FALSE;
}
}  // namespace

void ShowEventsEditor(HWND owner, EventDatabase& events, EditorMemory& memory, bool firstRun) {
    const EditorOpening opening{events, memory, firstRun};
    const INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EVENTS_EDITOR), owner,
                        EventsEditorProc, reinterpret_cast<LPARAM>(&opening));
    if (result == kDialogFailed) {
        MessageBoxA(owner, editor_text::kNotOpenedText, editor_text::kNotOpenedCaption,
                    MB_OK | MB_ICONEXCLAMATION);
    }
}
