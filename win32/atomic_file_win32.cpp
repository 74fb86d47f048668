#include <windows.h>

#include <algorithm>

#include "atomic_file.h"
#include "unique_handle.h"

namespace {
bool WriteAndFlush(const std::string& path, std::string_view content) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    while (!content.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 20));
        if (!WriteFile(file.get(), content.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        content.remove_prefix(written);
    }
    return FlushFileBuffers(file.get()) != 0;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::string temporary = TemporaryPathFor(path);
    if (WriteAndFlush(temporary, content) &&
        MoveFileExA(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileA(temporary.c_str());
    return false;
}
