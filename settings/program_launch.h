#pragma once
// Each program starts the other from its own folder.

#include <string>

// Starts the program file `fileName` from this program's folder, with no
// command line, and waits until it is ready for input (at most two seconds).
// False when it could not be started.
bool StartProgramBesideThis(const std::string& fileName);
