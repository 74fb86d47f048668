#pragma once
// Where the programs' files are, composed from the program's own path and the
// settings. Both programs compute the events file's path the same way.

#include <optional>
#include <string>
#include <string_view>

inline constexpr char kBackupSuffix[] = ".bak";

// The folder part of a program's full path, up to and including its last
// backslash; ".\" when the path has none.
std::string DirectoryOfProgramFile(std::string_view programFilePath);

// The stored "Events Filename", or the default name when it is missing,
// empty (an empty name would make the path the folder itself) or the name of
// a device such as "COM1" or "con.csv" (no file can be kept there, and
// reading one may never end).
std::string EventsFileNameOrDefault(const std::optional<std::string>& storedName);

// The program directory followed directly by the events file's name.
std::string EventsFilePathIn(std::string_view programDirectory, std::string_view eventsFileName);

// The events file's path followed by ".bak".
std::string BackupFilePathFor(std::string_view eventsFilePath);

// The command line that starts the program file `programFilePath`, as the
// Run key holds it: the path in double quotes, or Windows would take the
// part before a space ("...\Programs\Event.exe") for the program to run.
std::string StartCommandFor(std::string_view programFilePath);
