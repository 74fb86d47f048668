/*
 * Creates a uniquely named folder under the system temporary directory and removes it, with its
 * contents, when the object is destroyed. File joins a UTF-8 name to the folder and returns the
 * path as UTF-8.
 */
#include "temp_dir.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <system_error>

#include "file_system_path.h"

namespace {
std::filesystem::path UniqueFolderName(std::string_view label) {
    static std::atomic<unsigned> counter{0};
    // The clock stamp and the per-process counter together keep names apart, including folders
    // made in the same clock tick.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return FileSystemPath(std::string(label) + "-" + std::to_string(stamp) + "-" +
                          std::to_string(counter++));
}
}  // namespace

TempDir::TempDir(std::string_view label)
    : path_(std::filesystem::temp_directory_path() / UniqueFolderName(label)) {
    // create_directories returns false when the folder already existed, and that is treated as a
    // failure, so a test never starts in a folder that is not empty.
    if (!std::filesystem::create_directories(path_)) {
        throw std::runtime_error("cannot create test folder " + Utf8PathText(path_));
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Errors are ignored so that the destructor cannot throw.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const {
    return Utf8PathText(path_ / FileSystemPath(name));
}
