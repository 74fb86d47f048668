#include "temp_dir.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <system_error>

namespace {
std::filesystem::path UniqueFolderName() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return "quillon-test-" + std::to_string(stamp) + "-" + std::to_string(counter++);
}
}  // namespace

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / UniqueFolderName()) {
    if (!std::filesystem::create_directories(path_)) {
        throw std::runtime_error("cannot create test folder " + path_.string());
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return (path_ / name).string(); }
