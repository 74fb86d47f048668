/*
 * Deletes the selected event once the user confirms it by name. DeleteSelectedEvent reads the row
 * and its event, asks, and on a yes Delete takes the file lock, removes the event, refills the
 * list and selects a next row. Whatever the answer, the entry area ends up in new-event mode.
 */
#include "editor_delete_command.h"

#include <string>

#include "editor_database_access.h"
#include "editor_entry_area.h"
#include "editor_event_list.h"
#include "editor_state.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "event_entry.h"
#include "resource.h"

namespace {
bool UserConfirms(HWND dialog, const Event& event) {
    const std::string question = editor_text::kDeleteQuestionStart + event.FirstName + " " +
                                 event.LastName + editor_text::kDeleteQuestionEnd;
    // No is the default button, so Enter alone never deletes.
    return MessageBoxA(dialog, question.c_str(), editor_text::kDeleteCaption,
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void Delete(HWND dialog, int row, const Event& event) {
    const auto lock = LockEventsFile();
    if (!lock) return;
    if (!RemoveOrSayWhy(row, Editor().SortByName, editor_text::kCannotDelete)) return;
    ResortEditorList(dialog);
    ClearNames(dialog);
    Editor().EditMode = false;
    ShowDeletedFor3Seconds(event.FirstName + " " + event.LastName + editor_text::kDeletedSuffix);
    Editor().StatusMessage = editor_text::kEnterNewEvent;
    // Rows left, e.g. deleting row 2 of 5 selects the new row 2; deleting row 4, the last, selects
    // row 3; deleting the only row selects nothing.
    const auto next = RowAfterDelete(row, Events().Count());
    if (next) SelectRow(dialog, *next);
    // With no row left to select, the Delete button has nothing to act on.
    EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), next.has_value());
}
}  // namespace

void DeleteSelectedEvent(HWND dialog) {
    const int row = SelectedRow(dialog);
    // The Delete key reaches here with no row selected too: nothing to ask about.
    if (row < 0) return;
    // A copy, so the name can still be shown once the event is gone.
    const Event event = Events().At(row, Editor().SortByName);
    if (UserConfirms(dialog, event)) Delete(dialog, row, event);

    // Whatever the answer, the entry area is for a new event afterwards.
    SetDlgItemTextA(dialog, IDC_SAVE_EVENT, editor_text::kEnterNewEvent);
    EnableWindow(GetDlgItem(dialog, IDC_CANCEL_EDIT), FALSE);
    Editor().EditMode = false;
    ResetFocus(dialog);
}
