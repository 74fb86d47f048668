#include "editor_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "atomic_file.h"
#include "editor_entry_area.h"
#include "editor_event_list.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "entry_dates.h"
#include "event_entry.h"
#include "event_list_rows.h"
#include "event_replacement.h"
#include "file_access_lock.h"
#include "named_mutex.h"
#include "resource.h"
#include "settings_store.h"
#include "utf8_message_box.h"
#include "write_failure_texts.h"

namespace {
// --- The events file ---------------------------------------------------------

// The file-access lock held for one change; nothing, and the failure flashed,
// when it could not be had in time.
std::unique_ptr<NamedMutex> LockEventsFile(EventsEditor& editor) {
    auto lock = std::make_unique<NamedMutex>(kFileAccessMutexName, false, kFileAccessTimeoutMs);
    if (lock->Acquire()) return lock;
    FlashError(editor, editor_text::kCannotLock);
    return nullptr;
}

// --- Saving ------------------------------------------------------------------

// The status line has room only for the failure; a box says why and where.
// Shown once the file-access lock is released: it is never held while a
// window waits for the user.
void ShowWhySaveFailed(const EventsEditor& editor) {
    MessageBoxUtf8(
        editor.Dialog,
        SaveFailedText(editor_text::kSaveFailed, LastWriteFailureReason(), editor.Events.Path()),
        kWriteFailureCaption, MB_OK | MB_ICONERROR);
}

// The typed event; nothing, and the problem flashed, when it makes none.
std::optional<Event> TypedEvent(EventsEditor& editor) {
    auto entry = ReadEntry(ReadEntryFields(editor.Dialog));
    if (const auto* problem = std::get_if<std::string_view>(&entry)) {
        FlashError(editor, std::string(*problem));
        return std::nullopt;
    }
    Event event = std::get<Event>(std::move(entry));
    const std::optional<Event> edited = EditedEvent(editor);
    if (const auto missing = MissingDateText(event, edited ? &*edited : nullptr)) {
        FlashError(editor, *missing);
        return std::nullopt;
    }
    return event;
}

void RememberDescription(EventsEditor& editor, const std::string& description) {
    if (editor.Memory.Descriptions.insert(description).second) RefillDescriptionBox(editor);
}

void SelectStoredEvent(EventsEditor& editor, const Event& event) {
    const int row = editor.Events.IndexOf(event, editor.Memory.SortByName);
    SelectRow(editor.Dialog, row);
    EnableWindow(GetDlgItem(editor.Dialog, IDC_DELETE_EVENT), row >= 0);
}

bool SaveNewEvent(EventsEditor& editor) {
    const auto event = TypedEvent(editor);
    if (!event) return false;
    auto lock = LockEventsFile(editor);
    if (!lock) return false;
    const AddResult result = editor.Events.Add(*event);
    lock.reset();  // the file is written; what follows may wait for the user
    switch (result) {
        case AddResult::Duplicate:
            FlashError(editor, editor_text::kDuplicate);
            break;
        case AddResult::SaveFailed:
            FlashError(editor, editor_text::kSaveFailed);
            ShowWhySaveFailed(editor);
            break;
        case AddResult::Added:
            ShowAddedEvent(editor, *event);
            RememberDescription(editor, event->Description);
            SelectStoredEvent(editor, *event);
            ShowStoredStatus(editor,
                             event->FirstName + " " + event->LastName + editor_text::kAddedSuffix);
            break;
    }
    ResetFocus(editor);
    return result == AddResult::Added;
}

// The list shows the updated event, unselected: the entry area is for the
// next new event.
void ConfirmUpdate(EventsEditor& editor, int oldRow, const Event& updated) {
    editor.Updating = true;  // until its confirmation ends
    ShowRemovedRow(editor, oldRow);
    ShowAddedEvent(editor, updated);
    SelectRow(editor.Dialog, -1);
    RememberDescription(editor, updated.Description);
    ClearNames(editor.Dialog);
    EnableWindow(GetDlgItem(editor.Dialog, IDC_DELETE_EVENT), FALSE);
    EnterNewEventMode(editor, NewEventEntry::AfterChange);
    ShowUpdatedFor3Seconds(editor, editor_text::kEventUpdated);
    editor.Memory.StatusMessage = editor_text::kEnterNewEvent;
}

// Why an update stored nothing; the edited event is still there.
void ReportFailedUpdate(EventsEditor& editor, Replacement replaced) {
    switch (replaced) {
        case Replacement::Replaced:
            break;
        case Replacement::NoSuchEvent:
            FlashError(editor, editor_text::kCannotEdit);
            break;
        case Replacement::Duplicate:
            FlashError(editor, editor_text::kDuplicate);
            break;
        case Replacement::SaveFailed:
            FlashError(editor, editor_text::kSaveFailed);
            ShowWhySaveFailed(editor);
            break;
    }
}

bool UpdateEditedEvent(EventsEditor& editor) {
    const auto updated = TypedEvent(editor);
    if (!updated) return false;
    const EditedPosition edited = editor.Edited;
    const std::optional<Event> old = EditedEvent(editor);
    if (old && *updated == *old) {
        ShowStatus(editor, editor_text::kNoChanges);
        return true;
    }
    auto lock = LockEventsFile(editor);
    if (!lock) return false;
    const int oldRow = ShownRow(editor, edited);
    const Replacement replaced =
        ReplaceEvent(editor.Events, static_cast<unsigned>(edited.Row), edited.ByName, *updated);
    lock.reset();
    if (replaced == Replacement::Replaced) {
        ConfirmUpdate(editor, oldRow, *updated);
    } else {
        ReportFailedUpdate(editor, replaced);
    }
    ResetFocus(editor);
    return replaced == Replacement::Replaced;
}

// Leaving the entry area would lose an event the user typed and never saved:
// ask whether to save it first. False when the user wanted it saved and it
// could not be: the entry area stays, with the reason on its status line.
bool OfferToSavePendingEntry(EventsEditor& editor) {
    const PendingEntry pending = FindPendingEntry(ReadEntryFields(editor.Dialog), editor.Events);
    if (pending == PendingEntry::None) return true;
    if (pending == PendingEntry::PendingWithInvalidYear) {
        FlashError(editor, std::string(kInvalidYearText));
    }
    MessageBeep(MB_ICONEXCLAMATION);
    if (MessageBoxA(editor.Dialog, editor_text::kPendingQuestion, editor_text::kPendingCaption,
                    MB_YESNO) != IDYES) {
        return true;
    }
    if (SaveEntry(editor)) return true;
    if (!editor.EntryAreaShown) {
        ShowEntryArea(editor);
        ResetFocus(editor);
    }
    return false;
}

// --- Deleting ----------------------------------------------------------------

bool UserConfirmsDelete(HWND dialog, const Event& event) {
    const std::string question = editor_text::kDeleteQuestionStart + event.FirstName + " " +
                                 event.LastName + editor_text::kDeleteQuestionEnd;
    return MessageBoxA(dialog, question.c_str(), editor_text::kDeleteCaption,
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void Delete(EventsEditor& editor, int row, const Event& event) {
    auto lock = LockEventsFile(editor);
    if (!lock) return;
    const RemoveResult removed =
        editor.Events.Remove(static_cast<unsigned>(row), editor.Memory.SortByName);
    lock.reset();
    switch (removed) {
        case RemoveResult::NoSuchPosition:
            FlashError(editor, editor_text::kCannotDelete);
            return;
        case RemoveResult::SaveFailed:
            FlashError(editor, editor_text::kSaveFailed);
            ShowWhySaveFailed(editor);
            return;
        case RemoveResult::Removed:
            break;
    }
    ShowRemovedRow(editor, row);
    ClearNames(editor.Dialog);
    ShowDeletedFor3Seconds(editor,
                           event.FirstName + " " + event.LastName + editor_text::kDeletedSuffix);
    editor.Memory.StatusMessage = editor_text::kEnterNewEvent;
    const auto next = RowAfterDelete(row, editor.Events.Count());
    if (next) SelectRow(editor.Dialog, *next);
    EnableWindow(GetDlgItem(editor.Dialog, IDC_DELETE_EVENT), next.has_value());
}

void StoreEditorSettings(const EditorMemory& memory) {
    RegistryKey key = OpenSettingsKey();
    // Settings that cannot be written keep their defaults next time, as
    // every setting does; nothing the user typed is lost by it.
    WriteSetting(key, setting::kSortByName, memory.SortByName ? 1 : 0);
    WriteEventDescriptions(key, memory.Descriptions);
}
}  // namespace

void EditSelectedRow(EventsEditor& editor) {
    const int row = SelectedRow(editor.Dialog);
    if (!editor.EntryAreaShown) ShowEntryArea(editor);
    if (row < 0) {
        FlashError(editor, editor_text::kNoRowToEdit);
        return;
    }
    editor.Edited = {row, editor.Memory.SortByName};
    LoadEvent(editor.Dialog, editor.Events.At(static_cast<unsigned>(row), editor.Edited.ByName));
    EnterEditMode(editor);
    ResetFocus(editor);
}

void ToggleSortOrder(EventsEditor& editor) {
    const int row = SelectedRow(editor.Dialog);
    const bool wasByName = editor.Memory.SortByName;
    editor.Memory.SortByName = !wasByName;
    RefillEventList(editor);
    SetDlgItemTextA(editor.Dialog, IDC_SORT_ORDER,
                    wasByName ? editor_text::kSortByName : editor_text::kSortByDate);
    if (row >= 0) {
        SelectRow(editor.Dialog,
                  editor.Events.IndexInOtherOrder(static_cast<unsigned>(row), wasByName));
    }
}

void ToggleEntryArea(EventsEditor& editor) {
    if (!editor.EntryAreaShown) {
        ShowEntryArea(editor);
        CancelEdit(editor);
        return;
    }
    if (!OfferToSavePendingEntry(editor)) return;
    HideEntryArea(editor);
    EnterNewEventMode(editor, NewEventEntry::Explicit);
    ResetFocus(editor);
}

void CancelEdit(EventsEditor& editor) {
    ClearNames(editor.Dialog);
    SelectRow(editor.Dialog, -1);
    EnableWindow(GetDlgItem(editor.Dialog, IDC_DELETE_EVENT), FALSE);
    EnterNewEventMode(editor, NewEventEntry::Explicit);
    ResetFocus(editor);
}

bool SaveEntry(EventsEditor& editor) {
    return editor.EditMode ? UpdateEditedEvent(editor) : SaveNewEvent(editor);
}

void DeleteSelectedEvent(EventsEditor& editor) {
    const int row = SelectedRow(editor.Dialog);
    // The Delete key reaches here with no row selected too: nothing to ask about.
    if (row < 0) return;
    const Event event = editor.Events.At(static_cast<unsigned>(row), editor.Memory.SortByName);
    if (UserConfirmsDelete(editor.Dialog, event)) Delete(editor, row, event);
    // Whatever the answer, the entry area is for a new event afterwards.
    EnterNewEventMode(editor, NewEventEntry::AfterChange);
    ResetFocus(editor);
}

void FinishEditing(EventsEditor& editor, INT_PTR result) {
    if (!OfferToSavePendingEntry(editor)) return;
    StoreEditorSettings(editor.Memory);
    EndDialog(editor.Dialog, result);
}
