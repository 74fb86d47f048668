#pragma once
// The attributes the main program gives the events file and its backup. The
// events file is writable only while the program runs; between runs both are
// read-only, and the backup is hidden as well.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "wide_text.h"

inline constexpr DWORD kWritableFile = FILE_ATTRIBUTE_NORMAL;
inline constexpr DWORD kProtectedEventsFile = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
inline constexpr DWORD kProtectedBackupFile =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;

// When the file at `path` (UTF-8) was last written, as the system counts it;
// nothing when there is no file there.
inline std::optional<std::uint64_t> LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}
