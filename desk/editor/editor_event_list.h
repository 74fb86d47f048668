#pragma once
// The editor's list of events: one tabbed row per event, in the sort order
// the editor is in.

#include <windows.h>

#include "editor_state.h"

// Places the list's columns under the labels above it.
void SetListTabStops(HWND dialog);

// Empties the list, fills it with the events in the editor's sort order and
// titles the dialog with their count. An empty database shows a note
// instead, and the list and the sort button are disabled then.
void RefillEventList(EventsEditor& editor);

// Has the list rebuilt through the editor's own refill message
// (force_resort_message.h), at once; directly should it have no number.
void ResortEditorList(EventsEditor& editor);

// The selected row, or -1.
int SelectedRow(HWND dialog);
// Selects `row`; -1 removes the selection.
void SelectRow(HWND dialog, int row);
