#pragma once
// The attributes the main program gives the events file and its backup. The
// events file is writable only while the program runs; between runs both are
// read-only, and the backup is hidden as well.

#include <windows.h>

inline constexpr DWORD kWritableFile = FILE_ATTRIBUTE_NORMAL;
inline constexpr DWORD kProtectedEventsFile = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
inline constexpr DWORD kProtectedBackupFile =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
