#pragma once
// The editor's commands that move between its views and modes: editing a
// row, sorting, showing and hiding the entry area, leaving edit mode, and
// leaving the editor.

#include <windows.h>

// Loads the selected row's event for editing (a double click on it).
void EditSelectedRow(HWND dialog);

// Lists the events in the other order, keeping the selected event selected.
void ToggleSortOrder(HWND dialog);

// Shows the entry area for a new event, or hides it.
void ToggleEntryArea(HWND dialog);

// Leaves edit mode: empties the names and removes the selection.
void CancelEdit(HWND dialog);

// Offers to save an event typed but not saved, remembers the sort order and
// the descriptions, and closes the editor.
void FinishEditing(HWND dialog, INT_PTR result);
