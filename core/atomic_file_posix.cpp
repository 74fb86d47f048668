/*
 * Writes the content to the temporary file with POSIX calls and forces it to disk. Only then is it
 * renamed over the target, and on any failure the temporary is removed.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "atomic_file.h"

namespace {
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        // A short write loops on the rest, while zero or an error, interrupted calls included,
        // ends the attempt.
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteAndSync(const std::string& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // The file is closed even after a failed write or sync, and a failed close also fails the
    // write.
    return ::close(fd) == 0 && ok;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::string temporary = TemporaryPathFor(path);
    if (WriteAndSync(temporary, content) && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}
