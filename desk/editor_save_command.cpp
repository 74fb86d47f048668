/*
 * Saves what the entry area holds: a new event is added, or the event loaded for editing is
 * replaced by its edited version. Each path reads the fields first and flashes any problem. It
 * then takes the file lock for the change. On success it refills the list, remembers the
 * description and selects the stored event. SaveEntry's result tells callers such as the
 * pending-entry offer whether the entry area may be left.
 */
#include "editor_save_command.h"

#include <optional>
#include <string>
#include <variant>

#include "editor_commands.h"
#include "editor_database_access.h"
#include "editor_entry_area.h"
#include "editor_event_list.h"
#include "editor_state.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "event_entry.h"
#include "event_replacement.h"
#include "resource.h"

namespace {
// The typed event; nothing, and the problem flashed, when it makes none.
std::optional<Event> TypedEvent(HWND dialog) {
    auto entry = ReadEntry(ReadEntryFields(dialog));
    // ReadEntry yields an Event or a text naming why the fields make none.
    if (const auto* problem = std::get_if<std::string_view>(&entry)) {
        FlashError(std::string(*problem));
        return std::nullopt;
    }
    return std::get<Event>(std::move(entry));
}

void RememberDescription(HWND dialog, const std::string& description) {
    // An already remembered description is not inserted again, and the box is refilled only for a
    // new one.
    if (Editor().Descriptions.insert(description).second) RefillDescriptionBox(dialog);
}

void SelectStoredEvent(HWND dialog, const Event& event) {
    // A negative row selects nothing and leaves the Delete button off.
    const int row = Events().IndexOf(event, Editor().SortByName);
    SelectRow(dialog, row);
    EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), row >= 0);
}

// What the database made of the event; nothing when the lock was not had.
std::optional<AddResult> AddEvent(HWND dialog, const Event& event) {
    // Held until AddEvent returns, covering the add and the refilled list.
    const auto lock = LockEventsFile();
    if (!lock) return std::nullopt;
    const AddResult result = Events().Add(event);
    switch (result) {
        case AddResult::Duplicate:
            FlashError(editor_text::kDuplicate);
            break;
        case AddResult::SaveFailed:
            FlashError(editor_text::kSaveFailed);
            break;
        case AddResult::Added:
            ResortEditorList(dialog);
            RememberDescription(dialog, event.Description);
            // While an update's confirmation is still on show, the added message does not replace
            // it.
            if (!Editor().Updating) {
                ShowStoredStatus(event.FirstName + " " + event.LastName +
                                 editor_text::kAddedSuffix);
            }
            SelectStoredEvent(dialog, event);
            break;
    }
    // Each outcome returns the caret to the first-name field, ready for a correction or the next
    // event.
    ResetFocus(dialog);
    return result;
}

bool SaveNewEvent(HWND dialog) {
    const auto event = TypedEvent(dialog);
    // False when the fields make no event, the lock was not had, or the add failed or found a
    // duplicate.
    return event && AddEvent(dialog, *event) == AddResult::Added;
}

void ConfirmUpdate(HWND dialog, const Event& updated) {
    SelectStoredEvent(dialog, updated);
    CancelEdit(dialog);
    ShowUpdatedFor3Seconds(editor_text::kEventUpdated);
    Editor().StatusMessage = editor_text::kEnterNewEvent;
    SetDlgItemTextA(dialog, IDC_SAVE_EVENT, editor_text::kEnterNewEvent);
    EnableWindow(GetDlgItem(dialog, IDC_CANCEL_EDIT), FALSE);
    ResetFocus(dialog);
}

// Neither the edited event nor its new version is in the file: the new one
// stays in the fields, to be saved as a new event.
void OfferToSaveAsNew(HWND dialog) {
    ResortEditorList(dialog);
    Editor().EditMode = false;
    SetDlgItemTextA(dialog, IDC_SAVE_EVENT, editor_text::kSaveAsNewEvent);
    EnableWindow(GetDlgItem(dialog, IDC_CANCEL_EDIT), FALSE);
}

bool UpdateEditedEvent(HWND dialog) {
    const auto updated = TypedEvent(dialog);
    if (!updated) return false;
    EditorState& editor = Editor();
    // Looked up in the order recorded when editing began, so a sort toggled since does not pick
    // another event.
    const Event edited = Events().At(editor.Edited.Row, editor.Edited.ByName);
    // No change needs no write, and counts as saved, so the entry area may still be left.
    if (*updated == edited) {
        ShowStatus(editor_text::kNoChanges);
        return true;
    }
    // Taken only once a write is due, so an unchanged event never touches the file.
    const auto lock = LockEventsFile();
    if (!lock) return false;
    const Replacement replaced = ReplaceEvent(Events(), static_cast<unsigned>(editor.Edited.Row),
                                              editor.Edited.ByName, *updated);
    switch (replaced) {
        case Replacement::Replaced:
            editor.Updating = true;  // until its confirmation ends
            ResortEditorList(dialog);
            RememberDescription(dialog, updated->Description);
            ConfirmUpdate(dialog, *updated);
            return true;
        case Replacement::NoSuchEvent:
            FlashError(editor_text::kCannotEdit);
            break;
        case Replacement::Duplicate:
            FlashError(editor_text::kDuplicate);
            break;
        case Replacement::SaveFailed:
            FlashError(editor_text::kSaveFailed);
            break;
        case Replacement::OldEventLost:
            FlashError(editor_text::kSaveFailed);
            OfferToSaveAsNew(dialog);
            break;
    }
    ResetFocus(dialog);
    return false;
}
}  // namespace

bool SaveEntry(HWND dialog) {
    // An event loaded for editing is replaced; otherwise the typed event is added.
    return Editor().EditMode ? UpdateEditedEvent(dialog) : SaveNewEvent(dialog);
}
