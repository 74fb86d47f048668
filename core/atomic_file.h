#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the new content goes to a temporary file in the same folder,
// reaches the disk, and then takes the old file's place in one step. Paths
// are UTF-8 (file_system_path.h).

#include <functional>
#include <string>
#include <string_view>

// The temporary file's name beside `path`.
std::string TemporaryPathFor(const std::string& path);

// True when `path` now holds exactly `content`. On false the file at `path`
// is as it was and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view content);

// Receives the content a piece at a time, in order.
using ContentSink = std::function<void(std::string_view piece)>;

// The same, the content handed to `sink` piece by piece by `produce` and
// written as it comes (gathered into blocks), so that it is never held whole
// in memory. The file at `path` is replaced only once every piece is on disk.
bool WriteFileAtomicallyAsProduced(const std::string& path,
                                   const std::function<void(const ContentSink& sink)>& produce);

// The system's reason, as UTF-8 text, why this thread's last
// WriteFileAtomically that returned false failed ("Access denied."); empty
// when none has failed.
std::string LastWriteFailureReason();
