#pragma once
// The records of an events file read a block at a time, for a reader that
// keeps few of them: however large the file, the memory used is about one
// block, which stays in the processor's cache and is never handed out afresh
// by the system. The records and their checks are those of EventRecordReader.

#include <cstddef>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "clock.h"
#include "event_file.h"
#include "event_view.h"

class EventRecordStream {
public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 16;

    // Opens the file; one that is missing or cannot be opened holds no
    // records. `blockSize` is how much is read at once (a line longer than
    // that is read whole all the same).
    explicit EventRecordStream(const std::string& path,
                               std::size_t blockSize = kDefaultBlockSize);

    // The next record; its texts view the block and are valid until the next
    // call. False at the end of the file. Throws EventFileError on a bad
    // record or when the file fails while it is read.
    bool Next(EventView& record);

private:
    // Moves the unfinished line at the block's end to its start and reads on
    // behind it; false when nothing is left to read.
    bool ReadNextBlock();

    std::ifstream in_;
    std::size_t capacity_;             // of the block, without the window behind it
    std::unique_ptr<char[]> block_;
    std::size_t held_ = 0;             // bytes read into the block
    std::size_t lineEnd_ = 0;          // behind the last whole line handed to reader_
    bool atFileStart_ = true;
    bool atFileEnd_ = false;
    LocalDateTime today_;              // one reading of the clock for the whole file
    std::optional<EventRecordReader> reader_;
};
