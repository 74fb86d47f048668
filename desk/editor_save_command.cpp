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
#include "resource.h"

namespace {
// The typed event; nothing, and the problem flashed, when it makes none.
std::optional<Event> TypedEvent(HWND dialog) {
    auto entry = ReadEntry(ReadEntryFields(dialog));
    if (const auto* problem = std::get_if<std::string_view>(&entry)) {
        FlashError(std::string(*problem));
        return std::nullopt;
    }
    return std::get<Event>(std::move(entry));
}

void RememberDescription(HWND dialog, const std::string& description) {
    if (Editor().Descriptions.insert(description).second) RefillDescriptionBox(dialog);
}

void SelectStoredEvent(HWND dialog, const Event& event) {
    const int row = Events().IndexOf(event, Editor().SortByName);
    SelectRow(dialog, row);
    EnableWindow(GetDlgItem(dialog, IDC_DELETE_EVENT), row >= 0);
}

// What the database made of the event; nothing when the lock was not had.
std::optional<AddResult> AddEvent(HWND dialog, const Event& event) {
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
            if (!Editor().Updating) {
                ShowStoredStatus(event.FirstName + " " + event.LastName +
                                 editor_text::kAddedSuffix);
            }
            SelectStoredEvent(dialog, event);
            break;
    }
    ResetFocus(dialog);
    return result;
}

void SaveNewEvent(HWND dialog) {
    if (const auto event = TypedEvent(dialog)) AddEvent(dialog, *event);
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

// The edited event was removed but its new version could not be saved. The
// old one goes back where it was, so that neither is lost; should that fail
// too, the new version stays in the fields to be saved as a new event.
void RestoreEditedEvent(HWND dialog, const Event& edited) {
    if (Events().Add(edited) == AddResult::Added) {
        Editor().EditMode = true;
        return;
    }
    ResortEditorList(dialog);
    SetDlgItemTextA(dialog, IDC_SAVE_EVENT, editor_text::kSaveAsNewEvent);
    EnableWindow(GetDlgItem(dialog, IDC_CANCEL_EDIT), FALSE);
}

void UpdateEditedEvent(HWND dialog) {
    const auto updated = TypedEvent(dialog);
    if (!updated) return;
    EditorState& editor = Editor();
    const Event edited = Events().At(editor.Edited.Row, editor.Edited.ByName);
    if (*updated == edited) {
        ShowStatus(editor_text::kNoChanges);
        return;
    }
    const auto lock = LockEventsFile();
    if (!lock) return;
    if (!RemoveOrSayWhy(editor.Edited.Row, editor.Edited.ByName, editor_text::kCannotEdit)) return;
    editor.EditMode = false;
    editor.Updating = true;
    const auto added = AddEvent(dialog, *updated);
    if (added == AddResult::Added) {
        ConfirmUpdate(dialog, *updated);
        return;
    }
    editor.Updating = false;
    if (added == AddResult::Duplicate) {
        // An equal event is held: the list loses the edited one, and the
        // refusal stays on show rather than a confirmation.
        ResortEditorList(dialog);
        SelectStoredEvent(dialog, *updated);
        SetDlgItemTextA(dialog, IDC_SAVE_EVENT, editor_text::kSaveAsNewEvent);
        EnableWindow(GetDlgItem(dialog, IDC_CANCEL_EDIT), FALSE);
        return;
    }
    RestoreEditedEvent(dialog, edited);
}
}  // namespace

void SaveEntry(HWND dialog) {
    if (Editor().EditMode) {
        UpdateEditedEvent(dialog);
    } else {
        SaveNewEvent(dialog);
    }
}
