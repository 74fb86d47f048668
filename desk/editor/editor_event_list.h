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

// The list after a change of one event, without rebuilding it: `added`,
// just stored, gets its row at its place in the order shown; the row of an
// event just removed goes. Rows in view stay in view; the title counts the
// events.
void ShowAddedEvent(EventsEditor& editor, const Event& added);
void ShowRemovedRow(EventsEditor& editor, int row);

// The row that shows the event at `position` (taken in either order) now.
int ShownRow(const EventsEditor& editor, const EditedPosition& position);

// The selected row, or -1.
int SelectedRow(HWND dialog);
// Selects `row`; -1 removes the selection.
void SelectRow(HWND dialog, int row);
