#pragma once
// The events file: a header line, then one comma-separated record per line,
//   FirstName,LastName,Description,Month,Day,Year
// with CR LF line ends. There is no quoting, so text fields cannot hold a
// comma or a line break. Every bad record is refused with a message that
// names the person, and the whole file is refused with it.

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "event.h"

class EventFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kEventsFileHeader =
    "FirstName,LastName,Description,Month,Day,Year";
inline constexpr std::string_view kLineEnd = "\r\n";

// Text fields read from the file keep at most this many characters.
inline constexpr std::size_t kMaxFieldLength = 255;

void WriteHeader(std::ostream& out);                     // header and line end
void WriteEvent(std::ostream& out, const Event& event);  // the caller ends the line

// Parses one record line (without its line end). Throws EventFileError.
Event ParseEventRecord(std::string_view line);

// Reads the record on the stream's current line, consuming its line end.
// A record never runs on into the next line. Throws EventFileError.
std::istream& ReadEvent(std::istream& in, Event& event);

// Reads an events file one record at a time, skipping the header line and
// blank lines, for a caller that looks at each event as it comes, while it
// is still in the processor's cache. A file that is missing or cannot be
// opened holds no records.
class EventFileReader {
public:
    explicit EventFileReader(const std::string& path);
    ~EventFileReader();
    EventFileReader(const EventFileReader&) = delete;
    EventFileReader& operator=(const EventFileReader&) = delete;

    // About how many records follow, judged from the file's size and its
    // first lines, and not fewer unless its later lines are much shorter:
    // room for them all can be made at once.
    std::size_t ExpectedRecords() const { return expectedRecords_; }

    // Appends the next record's event to `events`; false at the end of the
    // file. Throws EventFileError.
    bool AppendNext(std::vector<Event>& events);

private:
    struct Lines;
    std::unique_ptr<Lines> lines_;  // none when the file could not be opened
    std::size_t expectedRecords_ = 0;
};

// Reads every record after the header line, skipping blank lines. A file that
// is missing or cannot be opened holds no events. Throws EventFileError.
std::vector<Event> ReadEventsFile(const std::string& path);

// The whole file's bytes for events already in the order they are to be stored.
std::string FormatEventsFile(const std::vector<Event>& events);

// Replaces the file at `path` in one step; on failure the old file stays as
// it was and false is returned.
bool WriteEventsFile(const std::string& path, const std::vector<Event>& events);
