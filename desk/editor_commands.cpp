#include "editor_commands.h"

#include "editor_database_access.h"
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
void ShowEntryArea(HWND dialog) {
    GrowToShowEntryArea(dialog);
    SetDlgItemTextA(dialog, IDC_SHOW_ENTRY_AREA, editor_text::kHideEntryArea);
    Editor().EntryAreaShown = true;
}

// Leaving the entry area would lose an event the user typed and never saved:
// ask whether to save it first. False when the user wanted it saved and it
// could not be: the entry area stays, with the reason on its status line.
bool OfferToSavePendingEntry(HWND dialog) {
    const PendingEntry pending = FindPendingEntry(ReadEntryFields(dialog), Events());
    if (pending == PendingEntry::None) return true;
    if (pending == PendingEntry::PendingWithInvalidYear) FlashError(std::string(kInvalidYearText));
    MessageBeep(MB_ICONEXCLAMATION);
    if (MessageBoxA(dialog, editor_text::kPendingQuestion, editor_text::kPendingCaption,
                    MB_YESNO) != IDYES) {
        return true;
    }
    if (SaveEntry(dialog)) return true;
    // The reason stands on the status line, which must be seen.
    if (!Editor().EntryAreaShown) {
        ShowEntryArea(dialog);
        ResetFocus(dialog);
    }
    return false;
}

void StoreEditorSettings() {
    RegistryKey key = OpenSettingsKey();
    // Settings that cannot be written keep their defaults next time, as
    // every setting does; nothing the user typed is lost by it.
    WriteSetting(key, setting::kSortByName, Editor().SortByName ? 1 : 0);
    WriteEventDescriptions(key, Editor().Descriptions);
}
}  // namespace

void EditSelectedRow(HWND dialog) {
    EditorState& editor = Editor();
    const int row = SelectedRow(dialog);
    editor.Edited = {row, editor.SortByName};
    if (!editor.EntryAreaShown) ShowEntryArea(dialog);
    if (row < 0) {
        FlashError(editor_text::kNoRowToEdit);
        return;
    }
    LoadEvent(dialog, Events().At(row, editor.SortByName));
    EnterEditMode(dialog);
    ResetFocus(dialog);
}

void ToggleSortOrder(HWND dialog) {
    EditorState& editor = Editor();
    const int row = SelectedRow(dialog);
    const bool wasByName = editor.SortByName;
    RefillEventList(dialog, Events(), !wasByName);
    SetDlgItemTextA(dialog, IDC_SORT_ORDER,
                    wasByName ? editor_text::kSortByName : editor_text::kSortByDate);
    editor.SortByName = !wasByName;
    if (row >= 0) SelectRow(dialog, Events().IndexInOtherOrder(row, wasByName));
}

void ToggleEntryArea(HWND dialog) {
    EditorState& editor = Editor();
    if (!editor.EntryAreaShown) {
        ShowEntryArea(dialog);
        CancelEdit(dialog);
        return;
    }
    if (!OfferToSavePendingEntry(dialog)) return;
    ShrinkToHideEntryArea(dialog);
    SetDlgItemTextA(dialog, IDC_SHOW_ENTRY_AREA, editor_text::kAddEvent);
    editor.EntryAreaShown = false;
    EnterNewEventMode(dialog);
    ResetFocus(dialog);
}

void CancelEdit(HWND dialog) {
    ClearNames(dialog);
    SelectRow(dialog, -1);
    EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), FALSE);
    EnterNewEventMode(dialog);
    ResetFocus(dialog);
}

void FinishEditing(HWND dialog, INT_PTR result) {
    if (!OfferToSavePendingEntry(dialog)) return;
    StoreEditorSettings();
    EditorState& editor = Editor();
    editor.EntryAreaShown = false;
    // The status line's timers die with the window, so what they would have
    // ended ends now: an update's confirmation, and a flash half shown, which
    // would otherwise leave the next opening cyan after every add, or the next
    // flash short of its blinks.
    editor.Updating = false;
    editor.BlinkCount = 0;
    EndDialog(dialog, result);
}
