#include "file_system_path.h"

std::filesystem::path FileSystemPath(std::string_view utf8Path) {
    // Through char8_t: a path built from plain chars on Windows is read in
    // the ANSI code page.
    const std::u8string utf8(utf8Path.begin(), utf8Path.end());
    return std::filesystem::path(utf8);
}

std::string Utf8PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}
