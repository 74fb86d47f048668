#include "event_file.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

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
// instead of overflowing.
int ToIntLikeAtoi(std::string_view text) {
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
// them in every record.
int ToInt(std::string_view text) {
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

// One record's fields as they stand in its line, read as far as it went.
struct Record {
    std::string_view FirstName;
    std::string_view LastName;
    std::string_view Description;
    int Month = 0;
    int Day = 0;
    int Year = NoYear;
};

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

std::string FaultMessage(Fault fault, const Record& r) {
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
[[noreturn]] void Refuse(Fault fault, const Record& r) { Refuse(FaultMessage(fault, r)); }

}  // namespace

void WriteHeader(std::ostream& out) { out << kEventsFileHeader << kLineEnd; }

void WriteEvent(std::ostream& out, const Event& event) {
    out << event.FirstName << ',' << event.LastName << ',' << event.Description << ','
        << event.Month << ',' << event.Day << ',' << event.Year;
}

namespace {
// The checks of a record's numbers, each made as soon as its field is read.
void CheckMonth(const Record& r) {
    if (r.Month < 1 || r.Month > 12) Refuse(Fault::MonthOutOfRange, r);
}
void CheckDay(const Record& r) {
    if (r.Day < 1 || r.Day > 31) Refuse(Fault::DayOutOfRange, r);
}
void CheckYear(const Record& r, const LocalDateTime& today) {
    if (r.Year < 0 && r.Year != NoYear) Refuse(Fault::YearOutOfRange, r);
    if (IsAfter(r.Month, r.Day, r.Year, today)) Refuse(Fault::InFuture, r);
}

// Walks a record line field by field, so that whatever is wrong with it is
// found where a reader of the line would find it.
Record ParseRecordFieldByField(std::string_view line, const LocalDateTime& today) {
    RecordCursor cursor(line);
    Record r;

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
Record ParseSplitRecord(const ShortRecordLine& line, const LocalDateTime& today) {
    Record r;
    r.FirstName = line.Fields[0];
    r.LastName = line.Fields[1];
    r.Description = line.Fields[2];
    r.Month = ToInt(line.Fields[3]);
    CheckMonth(r);
    r.Day = ToInt(line.Fields[4]);
    CheckDay(r);
    r.Year = ToInt(line.Fields[5]);
    CheckYear(r, today);
    return r;
}

// A text field that becomes a std::string only where it is stored: its
// conversion makes the string in place, with no empty string made first nor
// a finished one moved in.
struct StoredAs {
    std::string_view Text;
    operator std::string() const { return std::string(Text); }
};

void Append(const Record& r, std::vector<Event>& events) {
    events.emplace_back(StoredAs{r.LastName}, StoredAs{r.FirstName}, StoredAs{r.Description},
                        r.Month, r.Day, r.Year);
}

Event ToEvent(const Record& r) {
    return {std::string(r.LastName),
            std::string(r.FirstName),
            std::string(r.Description),
            r.Month,
            r.Day,
            r.Year};
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Reads one line of any length, without its LF or CR LF ending.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    line.resize(WithoutCarriageReturn(line).size());
    return true;
}

// The file is read in blocks of this size, small enough that a block is
// still in the processor's cache while its lines are parsed.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Reads up to `size` bytes into `into`; how many it read. A read error ends
// the reading: going on with part of the file would pass it off as all of
// it, and the next save would drop the rest.
std::size_t ReadBlock(std::istream& in, char* into, std::size_t size) {
    in.read(into, static_cast<std::streamsize>(size));
    if (in.bad()) Refuse("Unknown File Problem reading events file");
    return static_cast<std::size_t>(in.gcount());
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

// The shortest record line: "a,b,c,1,1,0" and a line feed.
constexpr std::size_t kShortestRecordLine = 12;
// Room made at once for no more events than this: a file of hundreds of
// megabytes (of blank lines, say) could otherwise ask for more memory than
// a 32-bit program has, although it may hold few events. Larger lists grow
// as they are read.
constexpr std::size_t kMostRecordsReservedAtOnce = std::size_t{1} << 20;

// How many records the file likely holds, from the lines of its first block
// (`read`, after the header) and the file's size: exactly those lines when
// the block holds the whole rest, else as many as lines of their average
// length would fill, and a quarter more for shorter lines further on. Never
// more than the file could hold, however little was read to judge by, and
// never more than kMostRecordsReservedAtOnce.
std::size_t LikelyRecords(std::string_view read, bool wholeRest, std::size_t fileSize) {
    const std::size_t lines = LineEndsIn(read) + 1;
    if (wholeRest) return lines;
    const std::size_t averageLength = std::max<std::size_t>(read.size() / lines, 1);
    return std::min({fileSize / averageLength / 4 * 5, fileSize / kShortestRecordLine,
                     kMostRecordsReservedAtOnce});
}

// Hands out a stream's lines one at a time, without their LF or CR LF ends,
// through one block of memory that grows to hold the longest line.
class LineReader {
public:
    explicit LineReader(std::istream& in)
        : in_(in), block_(kBlockSize + kShortLineWindow, '\0'), capacity_(kBlockSize) {}

    // The bytes read from the file and not yet handed out.
    std::string_view Unread() const { return {block_.data() + begin_, end_ - begin_}; }
    bool ReadToEnd() const { return atEnd_; }

    // The next line when it is a short record, split; false leaves it to
    // Next. The block has room for the split to look past its last line.
    bool NextShortRecord(ShortRecordLine& line) {
        if (!SplitShortRecordLine(block_.data() + begin_, end_ - begin_, line)) return false;
        begin_ += line.Length;
        return true;
    }

    // The next line, valid until the next call; false at the end of the file.
    bool Next(std::string_view& line) {
        for (;;) {
            const std::string_view rest(block_.data() + begin_, end_ - begin_);
            const std::size_t lineEnd = rest.find('\n');
            if (lineEnd != std::string_view::npos) {
                begin_ += lineEnd + 1;
                line = WithoutCarriageReturn(rest.substr(0, lineEnd));
                return true;
            }
            if (atEnd_) {
                if (rest.empty()) return false;
                begin_ = end_;  // a last line without a line end
                line = WithoutCarriageReturn(rest);
                return true;
            }
            Refill();
        }
    }

private:
    // Moves the unfinished line to the front of the block and reads on
    // behind it, making the block larger when the line fills it.
    void Refill() {
        std::copy(block_.begin() + static_cast<std::ptrdiff_t>(begin_),
                  block_.begin() + static_cast<std::ptrdiff_t>(end_), block_.begin());
        end_ -= begin_;
        begin_ = 0;
        if (end_ == capacity_) {
            capacity_ *= 2;
            block_.resize(capacity_ + kShortLineWindow);
        }
        const std::size_t wanted = capacity_ - end_;
        const std::size_t got = ReadBlock(in_, block_.data() + end_, wanted);
        end_ += got;
        atEnd_ = got < wanted;
    }

    std::istream& in_;
    std::string block_;
    std::size_t capacity_;   // of the block for bytes read; the rest is room to look ahead
    std::size_t begin_ = 0;  // the unread bytes of the block
    std::size_t end_ = 0;
    bool atEnd_ = false;
};
}  // namespace

Event ParseEventRecord(std::string_view line) {
    return ToEvent(ParseRecordFieldByField(line, LocalNow()));
}

std::istream& ReadEvent(std::istream& in, Event& event) {
    std::string line;
    ReadLine(in, line);
    event = ParseEventRecord(line);
    return in;
}

struct EventFileReader::Lines {
    explicit Lines(const std::string& path) : File(path, std::ios::binary), Reader(File) {}

    std::ifstream File;
    LineReader Reader;
    LocalDateTime Today = LocalNow();  // one reading for the whole file
};

EventFileReader::EventFileReader(const std::string& path) : lines_(std::make_unique<Lines>(path)) {
    if (!lines_->File) {
        lines_.reset();
        return;
    }
    std::string_view header;
    lines_->Reader.Next(header);  // the first line, whatever it holds
    std::error_code noSize;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, noSize);
    expectedRecords_ = LikelyRecords(lines_->Reader.Unread(), lines_->Reader.ReadToEnd(),
                                     noSize ? 0 : static_cast<std::size_t>(fileSize));
}

EventFileReader::~EventFileReader() = default;

bool EventFileReader::AppendNext(std::vector<Event>& events) {
    if (!lines_) return false;
    ShortRecordLine shortLine;
    if (lines_->Reader.NextShortRecord(shortLine)) {
        Append(ParseSplitRecord(shortLine, lines_->Today), events);
        return true;
    }
    std::string_view line;
    do {
        if (!lines_->Reader.Next(line)) return false;
    } while (line.empty());
    Append(ParseRecordFieldByField(line, lines_->Today), events);
    return true;
}

std::vector<Event> ReadEventsFile(const std::string& path) {
    EventFileReader reader(path);
    std::vector<Event> events;
    // With room for all of them made at once, no event is moved while the
    // array grows (unless the file holds more than it seemed to).
    events.reserve(reader.ExpectedRecords());
    while (reader.AppendNext(events)) {
    }
    return events;
}

std::string FormatEventsFile(const std::vector<Event>& events) {
    std::ostringstream out;
    WriteHeader(out);
    for (const Event& event : events) {
        WriteEvent(out, event);
        out << kLineEnd;
    }
    return std::move(out).str();
}

bool WriteEventsFile(const std::string& path, const std::vector<Event>& events) {
    return WriteFileAtomically(path, FormatEventsFile(events));
}
