#pragma once
// The running program's own file and folder, as UTF-8 paths. Both programs
// keep their events file beside themselves and find each other there.

#include <optional>
#include <string>

// Full path of the running program's file; nothing when the system cannot tell.
std::optional<std::string> ProgramFilePath();

// The running program's folder with a trailing backslash, or ".\" when its
// path cannot be found.
std::string ProgramDirectory();
