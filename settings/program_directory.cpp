#include "program_directory.h"

#include <windows.h>

#include "program_paths.h"
#include "wide_text.h"

namespace {
// Beyond the longest path Windows accepts.
constexpr std::size_t kLongestPath = 32768;
}  // namespace

std::optional<std::string> ProgramFilePath() {
    // The call cannot report the length it needs: it fills the buffer and
    // truncates, so grow until the path fits with room to spare.
    for (std::size_t size = MAX_PATH; size <= 2 * kLongestPath; size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(size));
        if (length == 0) return std::nullopt;
        if (length < size) {
            path.resize(length);
            return Utf8FromWide(path);
        }
    }
    return std::nullopt;
}

std::string ProgramDirectory() { return DirectoryOfProgramFile(ProgramFilePath().value_or("")); }
