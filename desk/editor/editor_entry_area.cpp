/*
 * Reads and writes the entry area's fields through dialog messages, and switches the area between
 * new-event and edit mode. Month and day are 1-based numbers held as 0-based combo indices, with 0
 * meaning nothing chosen. The day box has to be rebuilt from the chosen month and year whenever
 * either changes, as LoadEvent does after setting both. Showing and hiding move the dialog's
 * bottom edge by the same height, so EntryAreaShown decides which applies next, and ResetFocus
 * reads it to pick the focus and the default button.
 */
#include "editor_entry_area.h"

#include <string>

#include "dialog_focus.h"
#include "dialog_item_text.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "entry_dates.h"
#include "resource.h"

namespace {
// How far the dialog's bottom edge moves to show or hide the entry area.
constexpr int kEntryAreaHeight = 260;
constexpr int kMonths = 12;

// The 1-based number of the chosen item; 0 when none is chosen.
int ChosenNumber(HWND dialog, int comboId) {
    const LRESULT index = SendDlgItemMessageA(dialog, comboId, CB_GETCURSEL, 0, 0);
    // CB_ERR means nothing is chosen and gives 0; index 0 gives 1, so the first month or day 1.
    return index == CB_ERR ? 0 : static_cast<int>(index) + 1;
}

void Choose(HWND dialog, int comboId, int number) {
    // A number of 0 sends index -1, which clears the box's selection.
    SendDlgItemMessageA(dialog, comboId, CB_SETCURSEL, number - 1, 0);
}

void AddItem(HWND dialog, int comboId, const std::string& text) {
    SendDlgItemMessageA(dialog, comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void MoveBottomEdge(HWND dialog, int pixels) {
    RECT place{};
    GetWindowRect(dialog, &place);
    // The top-left corner stays put and the width is unchanged; a negative `pixels` shrinks the
    // height.
    SetWindowPos(dialog, nullptr, 0, 0, place.right - place.left, place.bottom - place.top + pixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetPushButtonStyle(HWND dialog, int buttonId, DWORD style) {
    SendDlgItemMessageA(dialog, buttonId, BM_SETSTYLE, style, TRUE);
}
}  // namespace

EntryFields ReadEntryFields(HWND dialog) {
    EntryFields fields;
    fields.FirstName = DialogItemText(dialog, IDC_FIRST_NAME);
    fields.LastName = DialogItemText(dialog, IDC_LAST_NAME);
    fields.Description = DialogItemText(dialog, IDC_DESCRIPTION);
    fields.Month = ChosenNumber(dialog, IDC_MONTH);
    fields.Day = ChosenNumber(dialog, IDC_DAY);
    fields.YearText = DialogItemText(dialog, IDC_YEAR);
    return fields;
}

void FillMonthBox(HWND dialog, int month) {
    SendDlgItemMessageA(dialog, IDC_MONTH, CB_RESETCONTENT, 0, 0);
    for (int m = 1; m <= kMonths; ++m)
        AddItem(dialog, IDC_MONTH, MonthName(m));
    Choose(dialog, IDC_MONTH, month);
}

void RebuildDayBox(HWND dialog, const std::optional<Event>& edited) {
    const int month = ChosenNumber(dialog, IDC_MONTH);
    // The day chosen now goes along so that ChooseDayBox can keep it, together with the edited
    // event's stored day when its month is the one chosen.
    const DayBoxChoice choice =
        ChooseDayBox(month, DialogItemText(dialog, IDC_YEAR), ChosenNumber(dialog, IDC_DAY),
                     StoredDayInMonth(edited ? &*edited : nullptr, month));
    // Emptying the box also drops its selection, so the kept day has to be chosen again below.
    SendDlgItemMessageA(dialog, IDC_DAY, CB_RESETCONTENT, 0, 0);
    for (int day = 1; day <= choice.DaysOffered; ++day)
        AddItem(dialog, IDC_DAY, std::to_string(day));
    // With DayKept 0 the box is left without a selection, and ChosenNumber then reads 0 for the
    // day.
    if (choice.DayKept > 0) Choose(dialog, IDC_DAY, choice.DayKept);
}

void SelectDay(HWND dialog, int day) { Choose(dialog, IDC_DAY, day); }

std::optional<Event> EditedEvent(const EventsEditor& editor) {
    // A negative row means that no event is loaded, even in edit mode.
    if (!editor.EditMode || editor.Edited.Row < 0) return std::nullopt;
    // The row indexes the order recorded when the event was loaded (ByName), not necessarily the
    // order shown now.
    return editor.Events.At(static_cast<unsigned>(editor.Edited.Row), editor.Edited.ByName);
}

void LoadEvent(HWND dialog, const Event& event) {
    SetDlgItemTextA(dialog, IDC_FIRST_NAME, event.FirstName.c_str());
    SetDlgItemTextA(dialog, IDC_LAST_NAME, event.LastName.c_str());
    SetDlgItemTextA(dialog, IDC_DESCRIPTION, event.Description.c_str());
    Choose(dialog, IDC_MONTH, event.Month);
    // An event without a year shows an empty year field rather than NoYear's number.
    const std::string year = event.Year == NoYear ? std::string() : std::to_string(event.Year);
    SetDlgItemTextA(dialog, IDC_YEAR, year.c_str());
    // The year's change rebuilt the box already, but only when the text
    // changed, and not knowing this event; the month may have changed alone.
    RebuildDayBox(dialog, event);
    // Selected only after the rebuild, which emptied the day box.
    SelectDay(dialog, event.Day);
}

void ClearNames(HWND dialog) {
    SetDlgItemTextA(dialog, IDC_LAST_NAME, "");
    SetDlgItemTextA(dialog, IDC_FIRST_NAME, "");
}

void LimitTextFields(HWND dialog) {
    // The description is a combo box, so its edit part is limited with CB_LIMITTEXT below.
    for (const int editId : {IDC_FIRST_NAME, IDC_LAST_NAME})
        SendDlgItemMessageA(dialog, editId, EM_LIMITTEXT, kMaxFieldLength, 0);
    SendDlgItemMessageA(dialog, IDC_DESCRIPTION, CB_LIMITTEXT, kMaxFieldLength, 0);
}

void RefillDescriptionBox(const EventsEditor& editor) {
    SendDlgItemMessageA(editor.Dialog, IDC_DESCRIPTION, CB_RESETCONTENT, 0, 0);
    for (const std::string& description : editor.Memory.Descriptions)
        AddItem(editor.Dialog, IDC_DESCRIPTION, description);
}

void ShowEntryArea(EventsEditor& editor) {
    MoveBottomEdge(editor.Dialog, kEntryAreaHeight);
    SetDlgItemTextA(editor.Dialog, IDC_SHOW_ENTRY_AREA, editor_text::kHideEntryArea);
    editor.EntryAreaShown = true;
}

void HideEntryArea(EventsEditor& editor) {
    MoveBottomEdge(editor.Dialog, -kEntryAreaHeight);
    SetDlgItemTextA(editor.Dialog, IDC_SHOW_ENTRY_AREA, editor_text::kAddEvent);
    editor.EntryAreaShown = false;
}

void EnterNewEventMode(EventsEditor& editor, NewEventEntry entry) {
    editor.EditMode = false;
    SetDlgItemTextA(editor.Dialog, IDC_SAVE_EVENT,
                    entry == NewEventEntry::AfterChange ? editor_text::kEnterNewEvent
                                                        : editor_text::kSaveAsNewEvent);
    EnableWindow(GetDlgItem(editor.Dialog, IDC_CANCEL_EDIT), FALSE);
    // After a change the status line is left alone, so the update or delete confirmation stays
    // visible.
    if (entry == NewEventEntry::Explicit) ShowStatus(editor, editor_text::kEnterNewEvent);
}

void EnterEditMode(EventsEditor& editor) {
    editor.EditMode = true;
    SetDlgItemTextA(editor.Dialog, IDC_SAVE_EVENT, editor_text::kUpdateThisEvent);
    EnableWindow(GetDlgItem(editor.Dialog, IDC_CANCEL_EDIT), TRUE);
    ShowStatus(editor, editor_text::kEditMode);
}

void ResetFocus(const EventsEditor& editor) {
    const HWND dialog = editor.Dialog;
    const bool shown = editor.EntryAreaShown;
    const int defaultButton = shown ? IDC_SAVE_EVENT : IDC_SHOW_ENTRY_AREA;
    HWND focus = GetDlgItem(dialog, shown ? IDC_FIRST_NAME : IDC_EVENT_LIST);
    // The list is disabled while the database is empty, so the focus goes to the show button
    // instead.
    if (!IsWindowEnabled(focus)) focus = GetDlgItem(dialog, IDC_SHOW_ENTRY_AREA);  // no events
    if (shown) {
        FocusAndSelectAll(dialog, focus);
    } else {
        FocusControl(dialog, focus);
    }
    // The default style is first removed from all five buttons, so that only one of them is ever
    // drawn as the default.
    for (const int buttonId :
         {IDC_SHOW_ENTRY_AREA, IDC_SORT_ORDER, IDC_EDITOR_DONE, IDC_DELETE_EVENT, IDC_SAVE_EVENT})
        SetPushButtonStyle(dialog, buttonId, BS_PUSHBUTTON);
    // DM_SETDEFID decides which button Enter presses, while BS_DEFPUSHBUTTON only draws the
    // heavier border; both are needed.
    SendMessageA(dialog, DM_SETDEFID, defaultButton, 0);
    SetPushButtonStyle(dialog, defaultButton, BS_DEFPUSHBUTTON);
}
