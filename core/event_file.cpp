#include "event_file.h"

#include <algorithm>
#include <climits>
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
std::string Names(const Event& e) { return LastNameLine(e) + FirstNameLine(e); }

[[noreturn]] void Refuse(const std::string& message) { throw EventFileError(message); }

}  // namespace

void WriteHeader(std::ostream& out) { out << kEventsFileHeader << kLineEnd; }

void WriteEvent(std::ostream& out, const Event& event) {
    out << event.FirstName << ',' << event.LastName << ',' << event.Description << ','
        << event.Month << ',' << event.Day << ',' << event.Year;
}

Event ParseEventRecord(std::string_view line) {
    RecordCursor cursor(line);
    Event e;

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
    const std::string dayLine = "Day: " + std::to_string(e.Day) + "\r\n";
    if (e.Year < 0 && e.Year != NoYear) {
        Refuse("Bad record in birthdays file (invalid year value found)\r\n" + Names(e) +
               MonthLine(e) + dayLine + "Invalid Year: " + std::to_string(e.Year));
    }
    if (IsInFuture(e.Month, e.Day, e.Year)) {
        Refuse("Bad record in birthdays file (birthday is in future)\r\n" + Names(e) +
               MonthLine(e) + dayLine + "Year: " + std::to_string(e.Year));
    }
    return e;
}

namespace {
// Reads one line of any length, without its LF or CR LF ending.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
}  // namespace

std::istream& ReadEvent(std::istream& in, Event& event) {
    std::string line;
    ReadLine(in, line);
    event = ParseEventRecord(line);
    return in;
}

std::vector<Event> ReadEventsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Event> events;
    if (!in) return events;

    std::string line;
    ReadLine(in, line);  // the header, whatever it holds
    while (ReadLine(in, line)) {
        if (!line.empty()) events.push_back(ParseEventRecord(line));
    }
    // Stopping early on a read error would pass off part of the file as all
    // of it, and the next save would drop the rest.
    if (in.bad()) Refuse("Unknown File Problem reading events file");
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
