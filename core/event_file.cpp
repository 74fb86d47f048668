#include "event_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "atomic_file.h"
#include "calendar.h"
#include "short_line_split.h"

namespace {

// The first `c` in [from, to), or `to`. Fields are a few characters long,
// too short for a call into the library's memchr to pay; this looks at eight
// bytes at a time, which finds most fields' ends in one step. A byte of the
// word equals `c` exactly where the word XOR `c` in every byte has a zero
// byte; the lowest flag of the zero-byte test below is exact (flags above a
// zero byte may be false), and on a little-endian machine the lowest bit
// stands for the first byte.
const char* Find(const char* from, const char* to, char c) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    while (to - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, sizeof word);
        const std::uint64_t x = word ^ pattern;
        const std::uint64_t zeroBytes = (x - kOnes) & ~x & kHighBits;
        if (zeroBytes != 0) return from + std::countr_zero(zeroBytes) / 8;
        from += 8;
    }
    while (from != to && *from != c)
        ++from;
    return from;
}

// Walks one record line. The end of the line counts like the end of the file:
// a record never borrows fields from the next line.
class RecordCursor {
public:
    explicit RecordCursor(std::string_view line)
        : at_(line.data()), end_(line.data() + line.size()) {}

    // Up to kMaxFieldLength characters before `delimiter` or the end of the
    // line, leaving the delimiter unread; empty when the field is, which is
    // a failure to read it.
    std::string_view TakeField(char delimiter) {
        const char* const limit =
            at_ + std::min(static_cast<std::size_t>(end_ - at_), kMaxFieldLength);
        const char* const start = at_;
        at_ = Find(at_, limit, delimiter);
        return {start, static_cast<std::size_t>(at_ - start)};
    }

    // Drops everything up to and including the next `delimiter`; false when
    // the line ends first.
    bool SkipPast(char delimiter) {
        if (at_ != end_ && *at_ == delimiter) {  // the end of a field read whole
            ++at_;
            return true;
        }
        at_ = Find(at_, end_, delimiter);
        if (at_ == end_) return false;
        ++at_;
        return true;
    }

    bool AtEnd() const { return at_ == end_; }

    std::optional<char> TakeChar() {
        if (at_ == end_) return std::nullopt;
        return *at_++;
    }

private:
    const char* at_;
    const char* end_;
};

// A year field runs to the end of the line; a line never holds a line feed.
constexpr char kEndOfLine = '\n';

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Like atoi: leading white space, an optional sign, then digits up to the
// first other character; no digits gives 0. Out-of-range values saturate
// instead of overflowing. Kept out of line, so that ToInt's shortcut is
// small enough to be copied into the reader's loop.
[[gnu::noinline]] int ToIntLikeAtoi(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    bool negative = false;
    if (at != end && !IsDigit(*at)) {  // numbers this program wrote start with a digit or '-'
        while (at != end && IsAsciiSpace(*at))
            ++at;
        if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
    }
    // Below the limit, one more digit still fits in 64 bits.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(INT_MAX) + 1;
    std::uint64_t magnitude = 0;
    for (; at != end && IsDigit(*at); ++at) {
        if (magnitude < kLimit) magnitude = magnitude * 10 + static_cast<unsigned>(*at - '0');
    }
    if (negative) return magnitude >= kLimit ? INT_MIN : -static_cast<int>(magnitude);
    return magnitude >= kLimit ? INT_MAX : static_cast<int>(magnitude);
}

// ToIntLikeAtoi, with a shortcut for the numbers this program writes: a
// month, a day or a year of one to four digits, or -1 for no year; three of
// them in every record, so it is copied into the reader's loop.
[[gnu::always_inline]] inline int ToInt(std::string_view text) {
    constexpr std::size_t kShortNumber = 4;
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > kShortNumber) return ToIntLikeAtoi(text);
    int value = 0;
    bool allDigits = true;
    for (const char c : digits) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        allDigits &= digit <= 9;
        value = value * 10 + static_cast<int>(digit);
    }
    if (!allDigits) return ToIntLikeAtoi(text);
    return negative ? -value : value;
}

// What is wrong with a bad record, in the order the fields are read.
enum class Fault {
    NoFirstName,
    NoFirstNameDelimiter,
    NoLastName,
    NoDescription,
    NoDescriptionDelimiter,
    NoMonth,
    NoMonthDelimiter,
    MonthTooLong,
    MonthOutOfRange,
    NoDay,
    DayOutOfRange,
    NoDayDelimiter,
    NoYear,
    YearTooLong,
    YearOutOfRange,
    InFuture,
};

std::string FaultMessage(Fault fault, const EventView& r) {
    const std::string badRecord = "Bad record in birthdays file\r\n";
    const std::string firstName = "First Name: " + std::string(r.FirstName) + "\r\n";
    const std::string names = "Last Name: " + std::string(r.LastName) + "\r\n" + firstName;
    const std::string month = std::to_string(r.Month);
    const std::string monthLine = "Month: " + month + "\r\n";
    const std::string day = std::to_string(r.Day);
    const std::string dayLine = "Day: " + day + "\r\n";
    const std::string year = std::to_string(r.Year);
    switch (fault) {
        case Fault::NoFirstName:
            return "Unknown File Problem reading first name";
        case Fault::NoFirstNameDelimiter:
            return badRecord + "Unknown File Problem reading first name delimiter\r\n" + firstName;
        case Fault::NoLastName:
            return badRecord + "Unknown File Problem reading last name\r\n" + firstName;
        case Fault::NoDescription:
            return "Bad record in events file\r\nUnknown File Problem reading event "
                   "description\r\n" +
                   firstName;
        case Fault::NoDescriptionDelimiter:
            return badRecord + "Unknown File Problem reading event description delimiter\r\n" +
                   names;
        case Fault::NoMonth:
            return badRecord + "Unknown File Problem reading month\r\n" + names;
        case Fault::NoMonthDelimiter:
            return badRecord + "Unknown File Problem reading month delimiter\r\n" + names +
                   "Month: " + month;
        case Fault::MonthTooLong:
            return badRecord + names + "Month: " + month;
        case Fault::MonthOutOfRange:
            return "Bad record in birthdays file (invalid month value found)\r\n" + names +
                   "Invalid Month: " + month;
        case Fault::NoDay:
            return badRecord + "Unknown File Problem reading day\r\n" + names + "Month: " + month;
        case Fault::DayOutOfRange:
            return "Bad record in birthdays file (invalid day value found)\r\n" + names +
                   monthLine + "Invalid Day: " + day;
        case Fault::NoDayDelimiter:
            return badRecord + names + monthLine + "Day: " + day;
        case Fault::NoYear:
            return badRecord + "Unknown File Problem reading year\r\n" + names + monthLine +
                   "Day: " + day;
        case Fault::YearTooLong:
            return badRecord + "Year field longer than " + std::to_string(kMaxFieldLength) +
                   " characters\r\n" + names + monthLine + "Day: " + day;
        case Fault::YearOutOfRange:
            return "Bad record in birthdays file (invalid year value found)\r\n" + names +
                   monthLine + dayLine + "Invalid Year: " + year;
        case Fault::InFuture:
            return "Bad record in birthdays file (birthday is in future)\r\n" + names + monthLine +
                   dayLine + "Year: " + year;
    }
    return badRecord + names;
}

[[noreturn]] void Refuse(const std::string& message) { throw EventFileError(message); }
[[noreturn]] void Refuse(Fault fault, const EventView& r) { Refuse(FaultMessage(fault, r)); }

// The checks of a record's numbers, each made as soon as its field is read.
void CheckMonth(const EventView& r) {
    if (r.Month < 1 || r.Month > 12) Refuse(Fault::MonthOutOfRange, r);
}
void CheckDay(const EventView& r) {
    if (r.Day < 1 || r.Day > 31) Refuse(Fault::DayOutOfRange, r);
}
void CheckYear(const EventView& r, const LocalDateTime& today) {
    if (r.Year < 0 && r.Year != NoYear) Refuse(Fault::YearOutOfRange, r);
    if (IsAfter(r.Month, r.Day, r.Year, today)) Refuse(Fault::InFuture, r);
}

// Walks a record line field by field, so that whatever is wrong with it is
// found where a reader of the line would find it.
EventView ParseRecordFieldByField(std::string_view line, const LocalDateTime& today) {
    RecordCursor cursor(line);
    EventView r;

    r.FirstName = cursor.TakeField(',');
    if (r.FirstName.empty()) Refuse(Fault::NoFirstName, r);
    if (!cursor.SkipPast(',')) Refuse(Fault::NoFirstNameDelimiter, r);

    r.LastName = cursor.TakeField(',');
    if (r.LastName.empty()) Refuse(Fault::NoLastName, r);
    cursor.SkipPast(',');  // a missing comma shows up as an unreadable description

    r.Description = cursor.TakeField(',');
    if (r.Description.empty()) Refuse(Fault::NoDescription, r);
    if (!cursor.SkipPast(',')) Refuse(Fault::NoDescriptionDelimiter, r);

    const std::string_view month = cursor.TakeField(',');
    if (month.empty()) Refuse(Fault::NoMonth, r);
    r.Month = ToInt(month);
    const auto afterMonth = cursor.TakeChar();
    if (!afterMonth) Refuse(Fault::NoMonthDelimiter, r);
    if (*afterMonth != ',') Refuse(Fault::MonthTooLong, r);
    CheckMonth(r);

    const std::string_view day = cursor.TakeField(',');
    if (day.empty()) Refuse(Fault::NoDay, r);
    r.Day = ToInt(day);
    CheckDay(r);
    if (cursor.TakeChar() != ',') Refuse(Fault::NoDayDelimiter, r);

    const std::string_view year = cursor.TakeField(kEndOfLine);
    if (year.empty()) Refuse(Fault::NoYear, r);
    // What stood beyond would be dropped for good at the next save.
    if (!cursor.AtEnd()) Refuse(Fault::YearTooLong, r);
    r.Year = ToInt(year);
    CheckYear(r, today);
    return r;
}

// The same for a line already split at its commas, whose fields are all
// there and none too long: only the numbers can be wrong.
// Into `r` field by field: a record made apart and copied in whole would be
// read back in other pieces than it was written in, which stalls the
// processor at every line.
void ParseSplitRecord(const ShortRecordLine& line, const LocalDateTime& today, EventView& r) {
    r.FirstName = line.Field(0);
    r.LastName = line.Field(1);
    r.Description = line.Field(2);
    r.Month = ToInt(line.Field(3));
    CheckMonth(r);
    r.Day = ToInt(line.Field(4));
    CheckDay(r);
    r.Year = ToInt(line.Field(5));
    CheckYear(r, today);
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Line ends ('\n') in `bytes`. Counting into a byte lets the compiler
// compare and add sixteen bytes or more a step; the partial counts are added
// up before they could overflow.
std::size_t LineEndsIn(std::string_view bytes) {
    std::size_t count = 0;
    while (!bytes.empty()) {
        const std::size_t part = std::min<std::size_t>(bytes.size(), UCHAR_MAX);
        unsigned char partCount = 0;
        for (std::size_t i = 0; i < part; ++i)
            partCount += bytes[i] == '\n';
        count += partCount;
        bytes.remove_prefix(part);
    }
    return count;
}

// How much of the file's start judges the length of its lines.
constexpr std::size_t kSampleSize = std::size_t{1} << 16;
// The shortest record line: "a,b,c,1,1,0" and a line feed.
constexpr std::size_t kShortestRecordLine = 12;
// Room made at once for no more events than this: a file of hundreds of
// megabytes (of blank lines, say) could otherwise ask for more memory than
// a 32-bit program has, although it may hold few events. Larger lists grow
// as they are read.
constexpr std::size_t kMostRecordsReservedAtOnce = std::size_t{1} << 20;

// How many records `rest` (the file after its header line) likely holds,
// from the lines of its first kSampleSize bytes: exactly those lines when
// that is all of it, else as many as lines of their average length would
// fill, and a quarter more for shorter lines further on. Never more than the
// bytes could hold, however little there was to judge by, and never more
// than kMostRecordsReservedAtOnce.
std::size_t LikelyRecords(std::string_view rest) {
    const std::string_view sample = rest.substr(0, kSampleSize);
    const std::size_t lines = LineEndsIn(sample) + 1;
    if (sample.size() == rest.size()) return lines;
    const std::size_t averageLength = std::max<std::size_t>(sample.size() / lines, 1);
    return std::min({rest.size() / averageLength / 4 * 5, rest.size() / kShortestRecordLine,
                     kMostRecordsReservedAtOnce});
}

// The first `c` in [from, to), or `to`, for long stretches such as a whole
// line: the library's search is fastest there.
const char* FindFar(const char* from, const char* to, char c) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return found ? static_cast<const char*>(found) : to;
}
}  // namespace

Event ParseEventRecord(std::string_view line) {
    return ParseRecordFieldByField(line, LocalNow()).ToEvent();
}

EventRecordReader::EventRecordReader(const EventsFileBytes& file)
    : EventRecordReader(file.View(), true, LocalNow()) {}

EventRecordReader::EventRecordReader(std::string_view lines, bool fromFileStart,
                                     const LocalDateTime& today)
    : at_(lines.data()), end_(at_ + lines.size()), recordsStart_(at_), today_(today) {
    if (fromFileStart) {
        // The first line, whatever it holds, is the header.
        at_ = FindFar(at_, end_, '\n');
        if (at_ != end_) ++at_;
        recordsStart_ = at_;
    }
}

std::size_t EventRecordReader::ExpectedRecords() const {
    return LikelyRecords({recordsStart_, static_cast<std::size_t>(end_ - recordsStart_)});
}

bool EventRecordReader::Next(EventView& record) {
    for (;;) {
        if (at_ == end_) return false;
        const std::size_t available = static_cast<std::size_t>(end_ - at_);
        ShortRecordLine shortLine;
        if (SplitShortRecordLine(at_, available, shortLine)) {
            at_ += shortLine.Length;
            ParseSplitRecord(shortLine, today_, record);
            return true;
        }
        const char* const lineEnd = FindFar(at_, end_, '\n');
        const std::string_view line =
            WithoutCarriageReturn({at_, static_cast<std::size_t>(lineEnd - at_)});
        at_ = lineEnd == end_ ? end_ : lineEnd + 1;
        if (!line.empty()) {
            record = ParseRecordFieldByField(line, today_);
            return true;
        }
    }
}

std::vector<Event> ReadEventsFile(const std::string& path) {
    const EventsFileBytes file(path);
    EventRecordReader reader(file);
    std::vector<Event> events;
    // With room for all of them made at once, no event is moved while the
    // array grows (unless the file holds more than it seemed to).
    events.reserve(reader.ExpectedRecords());
    EventView record;
    while (reader.Next(record))
        events.push_back(record.ToEvent());
    return events;
}

void AppendRecord(std::string& out, const EventView& event) {
    // Room for any int: ten digits and a sign.
    char number[12];
    const auto appendNumber = [&](int value) {
        const auto written = std::to_chars(number, number + sizeof number, value);
        out.append(number, written.ptr);
    };
    out += event.FirstName;
    out += ',';
    out += event.LastName;
    out += ',';
    out += event.Description;
    out += ',';
    appendNumber(event.Month);
    out += ',';
    appendNumber(event.Day);
    out += ',';
    appendNumber(event.Year);
}

std::string FormatEventsFile(const std::vector<Event>& events) {
    std::string bytes;
    bytes += kEventsFileHeader;
    bytes += kLineEnd;
    for (const Event& event : events) {
        AppendRecord(bytes, EventView::Of(event));
        bytes += kLineEnd;
    }
    return bytes;
}

bool WriteEventsFile(const std::string& path, const std::vector<Event>& events) {
    return WriteFileAtomically(path, FormatEventsFile(events));
}
