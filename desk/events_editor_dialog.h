#pragma once
// The events editor: every event as a row of a list, sorted by name or by
// date, with an entry area below it for entering a new event or editing one.

#include <windows.h>

// Shows the editor modally, owned by `owner`, until the user presses "Done".
void ShowEventsEditor(HWND owner);
