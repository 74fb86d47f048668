#pragma once
// "Save As New Event" and "Update This Event": the entry area written into
// the database, and so into the events file.

#include <windows.h>

// Adds the typed event in new-event mode, or replaces the edited event with
// it in edit mode. False, and the reason on the status line, when the entry
// could not be stored; the entry area keeps it for another try.
bool SaveEntry(HWND dialog);
