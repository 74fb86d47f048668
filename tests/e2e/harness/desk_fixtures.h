#pragma once
// What the main program shows and leaves behind, as the end-to-end tests
// look for it, and the events files they start it on.

#include <windows.h>

#include <string>

#include "captions.h"

// The attributes the main program leaves on the events file and its backup.
inline constexpr DWORD kProtectedEvents = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
inline constexpr DWORD kProtectedBackup =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;

inline const std::string kHeader = "FirstName,LastName,Description,Month,Day,Year\r\n";
inline const std::string kTwoEvents = kHeader +
                                      "Ann,Lee,Birthday,3,7,1970\r\n"
                                      "Robert,Smith,Wedding Anniversary,12,25,-1\r\n";
