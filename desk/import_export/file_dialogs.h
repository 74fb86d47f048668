#pragma once
// The standard Open and Save dialogs through which the user chooses what to
// import and where to export. The first starts in the user's Documents
// folder; each later one where the last choice was made, which the caller
// keeps in `lastFolder` (empty before the first choice).

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct ChosenFileList {
    std::vector<std::wstring> Paths;  // empty when the user cancelled
    bool TooMany = false;             // more names than the dialog could hand back
};

// One or more contacts files (*.vcf).
ChosenFileList ChooseContactsFiles(HWND owner, std::wstring& lastFolder);
// One events file (*.csv); nothing when the user cancelled.
std::optional<std::wstring> ChooseEventsFile(HWND owner, std::wstring& lastFolder);
// Where to write the calendar (*.ics); nothing when the user cancelled.
std::optional<std::wstring> ChooseCalendarFile(HWND owner, std::wstring& lastFolder);
