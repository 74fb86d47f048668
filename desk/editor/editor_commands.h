#pragma once
// What the events editor's buttons, list and keys do: editing a row,
// sorting, showing and hiding the entry area, leaving edit mode, saving and
// deleting events (each under the file-access lock, and so saved to the
// events file at once), and leaving the editor.

#include "editor_state.h"

// Loads the selected row's event for editing (a double click on it).
void EditSelectedRow(EventsEditor& editor);

// Lists the events in the other order, keeping the selected event selected.
void ToggleSortOrder(EventsEditor& editor);

// Shows the entry area for a new event, or hides it.
void ToggleEntryArea(EventsEditor& editor);

// Leaves edit mode: empties the names and removes the selection.
void CancelEdit(EventsEditor& editor);

// Adds the typed event in new-event mode, or replaces the edited event with
// it in edit mode. False, and the reason on the status line, when the entry
// could not be stored; the entry area keeps it for another try.
bool SaveEntry(EventsEditor& editor);

// Asks, then deletes the selected event. Without a selected row it does
// nothing.
void DeleteSelectedEvent(EventsEditor& editor);

// Offers to save an event typed but not saved, remembers the sort order and
// the descriptions, and closes the editor with `result`. Should the user
// want the event saved and it cannot be, the editor stays open instead.
void FinishEditing(EventsEditor& editor, INT_PTR result);
