#pragma once
// The import and export dialog, opened from the main menu: birthdays from
// contacts files, events from another events file, events out to a calendar
// file. What each did is shown in the dialog until the next one.

#include <windows.h>

#include <memory>
#include <string>

#include "event_database.h"

// Shows the dialog modally, owned by `owner`, until the user closes it. It
// works on `database`, the program's events, which an import replaces by a
// fresh load of the events file at `eventsFilePath` (UTF-8); `fileDialogFolder`
// is where its Open and Save dialogs last chose a file, kept by the program
// so that the next one starts there.
void ShowImportExport(HWND owner, std::unique_ptr<EventDatabase>& database,
                      const std::string& eventsFilePath, std::wstring& fileDialogFolder);
