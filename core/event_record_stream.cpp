/*
 * Hands out an events file's records block by block. Each block holds only whole lines and is
 * handed to a fresh EventRecordReader. The unfinished line at its end is moved to the front before
 * the next read, and the block doubles whenever a single line fills it.
 */
#include "event_record_stream.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "events_file_bytes.h"
#include "file_system_path.h"
#include "short_line_split.h"

// Members are set in declaration order, so capacity_ is known before block_ is sized and in_ is
// open before atFileEnd_ tests it; a block size of 0 becomes 1.
EventRecordStream::EventRecordStream(const std::string& path, std::size_t blockSize)
    : in_(FileSystemPath(path), std::ios::binary),
      capacity_(std::max<std::size_t>(blockSize, 1)),
      block_(new char[capacity_ + kShortLineWindow]),
      atFileEnd_(!in_),
      today_(LocalNow()) {}

bool EventRecordStream::Next(EventView& record) {
    for (;;) {
        if (reader_ && reader_->Next(record)) return true;
        if (!ReadNextBlock()) return false;
    }
}

bool EventRecordStream::ReadNextBlock() {
    // The reader's views point into the block, which the move below overwrites.
    reader_.reset();
    const std::size_t unfinishedLine = held_ - lineEnd_;
    std::memmove(block_.get(), block_.get() + lineEnd_, unfinishedLine);
    held_ = unfinishedLine;
    lineEnd_ = 0;
    while (lineEnd_ == 0) {
        if (atFileEnd_) {
            // The last line needs no line end.
            if (held_ == 0) return false;
            lineEnd_ = held_;
            break;
        }
        if (held_ == capacity_) {
            // A line longer than the block: the block grows to hold it whole.
            std::unique_ptr<char[]> larger(new char[2 * capacity_ + kShortLineWindow]);
            std::memcpy(larger.get(), block_.get(), held_);
            block_ = std::move(larger);
            capacity_ *= 2;
        }
        const std::size_t wanted = capacity_ - held_;
        const std::size_t got = ReadEventsFileBlock(in_, block_.get() + held_, wanted);
        const std::size_t readFrom = held_;
        held_ += got;
        atFileEnd_ = got < wanted;
        // Only the new bytes are searched, since those held before had no line feed. For example,
        // 6 bytes read at 10 with a line feed at their 5 give lineEnd_ 16.
        const std::size_t lastLineFeed =
            std::string_view(block_.get() + readFrom, got).rfind('\n');
        if (lastLineFeed != std::string_view::npos) lineEnd_ = readFrom + lastLineFeed + 1;
    }
    // What splitting the last line may look at behind the bytes read, known
    // and not a record's.
    std::memset(block_.get() + held_, 0, kShortLineWindow);
    reader_.emplace(std::string_view(block_.get(), lineEnd_), atFileStart_, today_);
    atFileStart_ = false;
    return true;
}
