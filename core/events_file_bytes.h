#pragma once
// An events file's bytes, read whole into memory that a reader of the file's
// records and a holder of views into them can share.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// Reads up to `size` bytes of an events file into `into`; how many it read.
// A read error ends the reading with EventFileError: going on with part of
// the file would pass it off as all of it, and the next save would drop the
// rest.
std::size_t ReadEventsFileBlock(std::istream& in, char* into, std::size_t size);

// The bytes of an events file, read in one piece: a caller may keep views
// into them for as long as it keeps them. Behind the file's bytes lie
// kShortLineWindow more readable bytes, into which splitting the last line
// may look.
class EventsFileBytes {
public:
    // Reads the whole file. A file that is missing or cannot be opened gives
    // no bytes; one that fails while it is read throws EventFileError, as
    // part of a file passed off as all of it would lose the rest at the next
    // save.
    explicit EventsFileBytes(const std::string& path);
    // A file's bytes have one owner; one moved from has none.
    EventsFileBytes(EventsFileBytes&& other) noexcept;
    EventsFileBytes& operator=(EventsFileBytes&& other) noexcept;

    // Where they stand does not change when the owner moves.
    std::string_view View() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};
