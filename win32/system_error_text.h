#pragma once
// The system's own words for an error code, as UTF-8 on one line ("Access
// denied."), so that a failure can say why; the code's number when the system
// has no words for it.

#include <windows.h>

#include <string>

std::string SystemErrorText(DWORD code);
