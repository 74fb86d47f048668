#include "event_file.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "atomic_file.h"
#include "calendar.h"

namespace {

// Walks one record line. The end of the line counts like the end of the file:
// a record never borrows fields from the next line.
class RecordCursor {
public:
    explicit RecordCursor(std::string_view line) : rest_(line) {}

    // Up to kMaxFieldLength characters before `delimiter` or the end of the
    // line, leaving the delimiter unread; nothing when the field is empty.
    std::optional<std::string_view> TakeField(char delimiter) {
        const std::size_t length = std::min(rest_.find(delimiter), rest_.size());
        const std::size_t taken = std::min(length, kMaxFieldLength);
        if (taken == 0) return std::nullopt;
        const std::string_view field = rest_.substr(0, taken);
        rest_.remove_prefix(taken);
        return field;
    }

    // Drops everything up to and including the next `delimiter`; false when
    // the line ends first.
    bool SkipPast(char delimiter) {
        const std::size_t at = rest_.find(delimiter);
        if (at == std::string_view::npos) {
            rest_ = {};
            return false;
        }
        rest_.remove_prefix(at + 1);
        return true;
    }

    std::optional<char> TakeChar() {
        if (rest_.empty()) return std::nullopt;
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

private:
    std::string_view rest_;
};

// A year field runs to the end of the line; a line never holds a line feed.
constexpr char kEndOfLine = '\n';

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Like atoi: leading white space, an optional sign, then digits up to the
// first other character; no digits gives 0. Out-of-range values saturate
// instead of overflowing.
int ToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    }
    const long long value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<int>(value);
}

// Pieces of the bad-record messages.
const std::string kBadRecord = "Bad record in birthdays file\r\n";

std::string LastNameLine(const Event& e) { return "Last Name: " + e.LastName + "\r\n"; }
std::string FirstNameLine(const Event& e) { return "First Name: " + e.FirstName + "\r\n"; }
std::string MonthLine(const Event& e) { return "Month: " + std::to_string(e.Month) + "\r\n"; }
std::string DayLine(const Event& e) { return "Day: " + std::to_string(e.Day) + "\r\n"; }
std::string Names(const Event& e) { return LastNameLine(e) + FirstNameLine(e); }

[[noreturn]] void Refuse(const std::string& message) { throw EventFileError(message); }

}  // namespace

void WriteHeader(std::ostream& out) { out << kEventsFileHeader << kLineEnd; }

void WriteEvent(std::ostream& out, const Event& event) {
    out << event.FirstName << ',' << event.LastName << ',' << event.Description << ','
        << event.Month << ',' << event.Day << ',' << event.Year;
}

namespace {
// Parses one record into `e`, checking its date against `today`.
void ParseRecord(std::string_view line, const LocalDateTime& today, Event& e) {
    RecordCursor cursor(line);

    const auto firstName = cursor.TakeField(',');
    if (!firstName) Refuse("Unknown File Problem reading first name");
    e.FirstName = *firstName;
    if (!cursor.SkipPast(',')) {
        Refuse(kBadRecord + "Unknown File Problem reading first name delimiter\r\n" +
               FirstNameLine(e));
    }

    const auto lastName = cursor.TakeField(',');
    if (!lastName)
        Refuse(kBadRecord + "Unknown File Problem reading last name\r\n" + FirstNameLine(e));
    e.LastName = *lastName;
    cursor.SkipPast(',');  // a missing comma shows up as an unreadable description

    const auto description = cursor.TakeField(',');
    if (!description) {
        Refuse("Bad record in events file\r\nUnknown File Problem reading event description\r\n" +
               FirstNameLine(e));
    }
    e.Description = *description;
    if (!cursor.SkipPast(',')) {
        Refuse(kBadRecord + "Unknown File Problem reading event description delimiter\r\n" +
               Names(e));
    }

    const auto month = cursor.TakeField(',');
    if (!month) Refuse(kBadRecord + "Unknown File Problem reading month\r\n" + Names(e));
    e.Month = ToInt(*month);
    const auto afterMonth = cursor.TakeChar();
    if (!afterMonth) {
        Refuse(kBadRecord + "Unknown File Problem reading month delimiter\r\n" + Names(e) +
               "Month: " + std::to_string(e.Month));
    }
    if (*afterMonth != ',') Refuse(kBadRecord + Names(e) + "Month: " + std::to_string(e.Month));
    if (e.Month < 1 || e.Month > 12) {
        Refuse("Bad record in birthdays file (invalid month value found)\r\n" + Names(e) +
               "Invalid Month: " + std::to_string(e.Month));
    }

    const auto day = cursor.TakeField(',');
    if (!day) {
        Refuse(kBadRecord + "Unknown File Problem reading day\r\n" + Names(e) +
               "Month: " + std::to_string(e.Month));
    }
    e.Day = ToInt(*day);
    if (e.Day < 1 || e.Day > 31) {
        Refuse("Bad record in birthdays file (invalid day value found)\r\n" + Names(e) +
               MonthLine(e) + "Invalid Day: " + std::to_string(e.Day));
    }
    if (cursor.TakeChar() != ',') {
        Refuse(kBadRecord + Names(e) + MonthLine(e) + "Day: " + std::to_string(e.Day));
    }

    const auto year = cursor.TakeField(kEndOfLine);
    if (!year) {
        Refuse(kBadRecord + "Unknown File Problem reading year\r\n" + Names(e) + MonthLine(e) +
               "Day: " + std::to_string(e.Day));
    }
    e.Year = ToInt(*year);
    if (e.Year < 0 && e.Year != NoYear) {
        Refuse("Bad record in birthdays file (invalid year value found)\r\n" + Names(e) +
               MonthLine(e) + DayLine(e) + "Invalid Year: " + std::to_string(e.Year));
    }
    if (IsAfter(e.Month, e.Day, e.Year, today)) {
        Refuse("Bad record in birthdays file (birthday is in future)\r\n" + Names(e) +
               MonthLine(e) + DayLine(e) + "Year: " + std::to_string(e.Year));
    }
}

// Plain decimal of one to four digits and nothing else; -1 for any other text.
int PlainDecimal(std::string_view text) {
    if (text.empty() || text.size() > 4) return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The record as this program writes it: three text fields of 1 to 255
// characters, month, day and year in plain decimal within their ranges, a
// date not after today, exactly six fields. Such a line is read in one pass
// and appended as the same event the full reader would make; for any other
// line this returns false and appends nothing, and the full reader takes over
// (and words the error, if any).
bool AppendPlainRecord(std::string_view line, const LocalDateTime& today,
                       std::vector<Event>& events) {
    std::string_view fields[6];
    for (std::size_t f = 0; f < 5; ++f) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return false;
        fields[f] = line.substr(0, comma);
        line.remove_prefix(comma + 1);
    }
    fields[5] = line;
    for (std::size_t f = 0; f < 3; ++f) {
        if (fields[f].empty() || fields[f].size() > kMaxFieldLength) return false;
    }
    const int month = PlainDecimal(fields[3]);
    const int day = PlainDecimal(fields[4]);
    const bool noYear = fields[5] == "-1";
    const int year = noYear ? NoYear : PlainDecimal(fields[5]);
    if (month < 1 || month > 12 || day < 1 || day > 31 || (year < 0 && !noYear) ||
        IsAfter(month, day, year, today)) {
        return false;
    }
    Event& e = events.emplace_back();
    e.FirstName = fields[0];
    e.LastName = fields[1];
    e.Description = fields[2];
    e.Month = month;
    e.Day = day;
    e.Year = year;
    return true;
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

std::size_t LineCount(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        ++lines;
    }
    return lines + 1;
}

// The whole file at once; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read straight into place when the size is known, then whatever more
    // there is (a file that grew, or one whose size cannot be told).
    std::error_code noSize;
    const std::uintmax_t size = std::filesystem::file_size(path, noSize);
    std::string bytes(noSize ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    char chunk[1 << 12];
    while (in && (in.read(chunk, sizeof chunk) || in.gcount() > 0)) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Going on with part of the file would pass it off as all of it, and the
    // next save would drop the rest.
    if (in.bad()) Refuse("Unknown File Problem reading events file");
    return bytes;
}
}  // namespace

Event ParseEventRecord(std::string_view line) {
    Event e;
    ParseRecord(line, LocalNow(), e);
    return e;
}

std::istream& ReadEvent(std::istream& in, Event& event) {
    std::string line;
    ReadLine(in, line);
    event = ParseEventRecord(line);
    return in;
}

std::vector<Event> ReadEventsFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return {};
    std::string_view rest = *bytes;
    std::vector<Event> events;
    events.reserve(LineCount(rest));
    const LocalDateTime today = LocalNow();  // one reading for the whole file
    bool header = true;                      // the first line, whatever it holds
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = WithoutCarriageReturn(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (header) {
            header = false;
        } else if (!line.empty()) {
            if (!AppendPlainRecord(line, today, events))
                ParseRecord(line, today, events.emplace_back());
        }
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
