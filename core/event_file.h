#pragma once
// The events file: a header line, then one comma-separated record per line,
//   FirstName,LastName,Description,Month,Day,Year
// with CR LF line ends. There is no quoting, so text fields cannot hold a
// comma or a line break. Every bad record is refused with a message that
// names the person, and the whole file is refused with it.

#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "event.h"
#include "event_file_error.h"
#include "event_text_field.h"
#include "event_view.h"
#include "events_file_bytes.h"

inline constexpr std::string_view kEventsFileHeader =
    "FirstName,LastName,Description,Month,Day,Year";
inline constexpr std::string_view kLineEnd = "\r\n";

// Parses one record line (without its line end) field by field, as the
// reader does with any line it cannot split at once; the tests and the fuzzer
// hold the whole file's reading against it. Throws EventFileError.
Event ParseEventRecord(std::string_view line);

// Walks the records of an events file's bytes, skipping the header line and
// blank lines, for a caller that looks at each record while it is still in
// the processor's cache.
class EventRecordReader {
public:
    // The bytes must outlive the reader and the views it hands out.
    explicit EventRecordReader(const EventsFileBytes& file);
    // The records of `lines`, whole lines of an events file (its header line
    // first when `fromFileStart`), behind which kShortLineWindow more bytes
    // can be read; `today` is the day against which years are judged.
    EventRecordReader(std::string_view lines, bool fromFileStart, const LocalDateTime& today);

    // About how many records follow, judged from the file's size and its
    // first lines, and not fewer unless its later lines are much shorter:
    // room for them all can be made at once.
    std::size_t ExpectedRecords() const;

    // The next record, its texts viewing the file's bytes; false at the end
    // of the file. Throws EventFileError.
    bool Next(EventView& record);

private:
    const char* at_;
    const char* end_;
    const char* recordsStart_;  // behind the header line
    LocalDateTime today_;       // one reading of the clock for the whole file
};

// Reads every record after the header line, skipping blank lines. A file that
// is missing or cannot be opened holds no events. Throws EventFileError.
std::vector<Event> ReadEventsFile(const std::string& path);

// Appends the record of `event`, without a line end.
void AppendRecord(std::string& out, const EventView& event);

// The whole file's bytes for events already in the order they are to be stored.
std::string FormatEventsFile(const std::vector<Event>& events);

// Replaces the file at `path` in one step; on failure the old file stays as
// it was and false is returned.
bool WriteEventsFile(const std::string& path, const std::vector<Event>& events);
