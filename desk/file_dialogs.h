#pragma once
// The standard Open and Save dialogs through which the user chooses what to
// import and where to export.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct ChosenFileList {
    std::vector<std::string> Paths;  // empty when the user cancelled
    bool TooMany = false;            // more names than the dialog could hand back
};

// One or more contacts files (*.vcf).
ChosenFileList ChooseContactsFiles(HWND owner);
// One events file (*.csv); nothing when the user cancelled.
std::optional<std::string> ChooseEventsFile(HWND owner);
// Where to write the calendar (*.ics); nothing when the user cancelled.
std::optional<std::string> ChooseCalendarFile(HWND owner);
