#pragma once
// The import and export dialog, opened from the main menu: birthdays from
// contacts files, events from another events file, events out to a calendar
// file. What each did is shown in the dialog until the next one.

#include <windows.h>

// Shows the dialog modally, owned by `owner`, until the user closes it.
void ShowImportExport(HWND owner);
