/*
 * Replaces a file by writing its content to TemporaryPathFor(path), syncing it to disk and
 * renaming it over the path, so the path holds either the old content or the new. On failure the
 * temporary is removed and the error kept for LastWriteFailureReason.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "atomic_file.h"

namespace {
// Taken where the write failed, before cleaning up sets errno again.
thread_local int lastFailure = 0;

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        // A write of zero bytes counts as failure, so the loop cannot spin; a partial write goes
        // on with the unwritten rest.
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteAndSync(const std::string& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // The descriptor is closed on every path, and a failed close fails the write too.
    return ::close(fd) == 0 && ok;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::string temporary = TemporaryPathFor(path);
    errno = 0;
    if (WriteAndSync(temporary, content) && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    // EIO stands in when nothing set errno, so a failure always has a reason.
    lastFailure = errno != 0 ? errno : EIO;
    std::remove(temporary.c_str());
    return false;
}

std::string LastWriteFailureReason() {
    return lastFailure == 0 ? std::string() : std::string(std::strerror(lastFailure));
}
