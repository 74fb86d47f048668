#pragma once
// The events editor: every event as a row of a list, sorted by name or by
// date, with an entry area below it for entering a new event or editing one.

#include <windows.h>

#include "editor_state.h"
#include "event_database.h"

// Shows the editor modally, owned by `owner`, until the user presses "Done".
// It works on `events`, saving every change at once, and keeps in `memory`
// what the next opening goes on from. `firstRun`: the welcome was shown in
// this run, so the year field says that the year is optional.
void ShowEventsEditor(HWND owner, EventDatabase& events, EditorMemory& memory, bool firstRun);
