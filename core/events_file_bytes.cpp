#include "events_file_bytes.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "event_file_error.h"
#include "file_system_path.h"
#include "short_line_split.h"

namespace {
// How much is read first when the file's size cannot be known beforehand.
constexpr std::size_t kFirstRead = std::size_t{1} << 16;
}  // namespace

std::size_t ReadEventsFileBlock(std::istream& in, char* into, std::size_t size) {
    in.read(into, static_cast<std::streamsize>(size));
    if (in.bad()) throw EventFileError("Unknown File Problem reading events file");
    return static_cast<std::size_t>(in.gcount());
}

EventsFileBytes::EventsFileBytes(const std::string& path) {
    const std::filesystem::path file = FileSystemPath(path);
    std::ifstream in(file, std::ios::binary);
    std::size_t capacity = 0;
    if (in) {
        // One byte more than the file is thought to hold shows its end in
        // the first read; a file that grew since is read on in larger steps.
        std::error_code noSize;
        const std::uintmax_t fileSize = std::filesystem::file_size(file, noSize);
        capacity = noSize || !std::in_range<std::size_t>(fileSize + 1)
                       ? kFirstRead
                       : static_cast<std::size_t>(fileSize + 1);
    }
    bytes_.reset(new char[capacity + kShortLineWindow]);
    for (bool atEnd = !in; !atEnd;) {
        const std::size_t wanted = capacity - size_;
        const std::size_t got = ReadEventsFileBlock(in, bytes_.get() + size_, wanted);
        size_ += got;
        atEnd = got < wanted;
        if (!atEnd) {
            capacity *= 2;
            std::unique_ptr<char[]> larger(new char[capacity + kShortLineWindow]);
            std::memcpy(larger.get(), bytes_.get(), size_);
            bytes_ = std::move(larger);
        }
    }
    // What splitting the last line may look at, known and not a record's.
    std::memset(bytes_.get() + size_, 0, kShortLineWindow);
}

EventsFileBytes::EventsFileBytes(EventsFileBytes&& other) noexcept
    : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}

EventsFileBytes& EventsFileBytes::operator=(EventsFileBytes&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    return *this;
}
