#pragma once
// "Delete Event" and the Delete key in the list.

#include <windows.h>

// Asks, then deletes the selected event from the database and the events
// file. Without a selected row it does nothing.
void DeleteSelectedEvent(HWND dialog);
