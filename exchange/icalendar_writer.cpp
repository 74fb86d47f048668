#include "icalendar_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "calendar.h"
#include "unicode_text.h"

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxLineOctets = 75;
constexpr int kFebruary = 2;
constexpr int kDaysInJanuary = 31;
constexpr unsigned kLongestWindow = 365;  // the notifier never looks further ahead
constexpr long long kSecondsPerDay = 86400;
constexpr std::string_view kUidDomain = "@event-quillon";

constexpr std::string_view kCalendarHead =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Brindlemark Software//Event 'Quillon//EN\r\n"
    "CALSCALE:GREGORIAN\r\n"
    "METHOD:PUBLISH\r\n"
    "X-WR-CALNAME:Event 'Quillon\r\n";
constexpr std::string_view kCalendarTail = "END:VCALENDAR\r\n";

// Days since 1970-01-01 of a Gregorian date, and back (H. Hinnant's
// algorithms, exact for every year).
long long DaysFromCivil(int year, int month, int day) {
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

YearMonthDay CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

YearMonthDay NthDayOf(int year, int dayOfYear) {
    return CivilFromDays(DaysFromCivil(year, 1, 1) + dayOfYear - 1);
}

std::string DateText(const YearMonthDay& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.Year, date.Month, date.Day);
    return text;
}

// A calendar time as a UTC date-time: 20260615T103000Z.
std::string UtcText(CalendarTime time) {
    const long long days = time >= 0 ? time / kSecondsPerDay : (time + 1) / kSecondsPerDay - 1;
    const long long seconds = time - days * kSecondsPerDay;
    const YearMonthDay date = CivilFromDays(days);
    char text[32];
    std::snprintf(text, sizeof text, "%sT%02lld%02lld%02lldZ", DateText(date).c_str(),
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string TriggerText(unsigned daysInAdvance) {
    const unsigned days = std::min(daysInAdvance, kLongestWindow);
    return days == 0 ? "PT0S" : "-P" + std::to_string(days) + "D";
}

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kPrime;
    }
    return hash;
}

class CalendarText {
public:
    void Line(std::string_view line) { text_ += FoldedLine(line); }
    void Line(std::string_view name, std::string_view value) {
        Line(std::string(name) + ":" + std::string(value));
    }
    void Raw(std::string_view lines) { text_ += lines; }
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    std::string text_;
};

void WriteCalendarEvent(CalendarText& calendar, const Event& event,
                        const CalendarStyle& input) {
    const YearlyRecurrence recurrence = RecurrenceOf(event, input.CurrentYear);
    const YearMonthDay dayAfter = CivilFromDays(
        DaysFromCivil(recurrence.Start.Year, recurrence.Start.Month, recurrence.Start.Day) + 1);
    const std::string summary = EscapedText(input.Texts.ToUtf8(EventSummary(event)));
    std::string rule = "FREQ=YEARLY";
    if (recurrence.ByYearDay != 0) rule += ";BYYEARDAY=" + std::to_string(recurrence.ByYearDay);

    calendar.Raw("BEGIN:VEVENT\r\n");
    calendar.Line("UID", EventUid(event));
    calendar.Line("DTSTAMP", UtcText(input.Now));
    calendar.Line("DTSTART;VALUE=DATE", DateText(recurrence.Start));
    calendar.Line("DTEND;VALUE=DATE", DateText(dayAfter));
    calendar.Line("RRULE", rule);
    calendar.Line("SUMMARY", summary);
    calendar.Line("TRANSP", "TRANSPARENT");
    calendar.Raw("BEGIN:VALARM\r\nACTION:DISPLAY\r\n");
    calendar.Line("DESCRIPTION", summary);
    calendar.Line("TRIGGER", TriggerText(input.DaysInAdvance));
    calendar.Raw("END:VALARM\r\nEND:VEVENT\r\n");
}
}  // namespace

YearlyRecurrence RecurrenceOf(const Event& event, int currentYear) {
    const int year = event.Year >= 1 ? event.Year : currentYear;
    // January and February have the same days of the year in every year, so
    // a day past February's end keeps its day of the year by rule; later
    // months' days past their end fall on the same date every year.
    if (event.Month == kFebruary && event.Day > 28) {
        const int dayOfYear = kDaysInJanuary + event.Day;
        return {NthDayOf(year, dayOfYear), dayOfYear};
    }
    return {NthDayOf(year, DayOfYearIn(year, event.Month, event.Day)), 0};
}

std::string EventUid(const Event& event) {
    // Fields joined by a byte no text field holds, so that no two events
    // give the same bytes.
    const std::string key = event.LastName + '\x1F' + event.FirstName + '\x1F' + event.Description +
                            '\x1F' + std::to_string(event.Month) + '/' + std::to_string(event.Day) +
                            '/' + std::to_string(event.Year);
    constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325ULL;
    constexpr std::uint64_t kSecondBasis = 0x84222325CBF29CE4ULL;
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(key, kOffsetBasis)),
                  static_cast<unsigned long long>(Fnv1a(key, kSecondBasis)));
    std::string uid = text;
    uid += kUidDomain;
    return uid;
}

std::string EventSummary(const Event& event) {
    return event.FirstName + " " + event.LastName + "'s " + event.Description;
}

std::string ICalendarText(const CalendarExportInput& input) {
    std::string text;
    WriteICalendar(
        static_cast<int>(input.Events.size()),
        [&input](int index) { return input.Events[static_cast<std::size_t>(index)]; },
        {input.DaysInAdvance, input.Now, input.CurrentYear, input.Texts},
        [&text](std::string_view piece) { text += piece; });
    return text;
}

void WriteICalendar(int count, const std::function<Event(int index)>& eventAt,
                    const CalendarStyle& style,
                    const std::function<void(std::string_view piece)>& out) {
    out(kCalendarHead);
    CalendarText lines;  // one event's, its room reused by the next
    for (int index = 0; index < count; ++index) {
        lines.Clear();
        WriteCalendarEvent(lines, eventAt(index), style);
        out(lines.Text());
    }
    out(kCalendarTail);
}

std::string FoldedLine(std::string_view line) {
    std::string folded;
    std::size_t room = kMaxLineOctets;
    std::size_t position = 0;
    while (line.size() - position > room) {
        std::size_t end = position + room;
        // Back to the start of the character that would be cut.
        while (end > position && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        if (end == position) end = position + room;  // no character starts here: not UTF-8
        folded.append(line.substr(position, end - position)).append(kLineEnd).append(" ");
        position = end;
        room = kMaxLineOctets - 1;  // the leading space counts
    }
    folded.append(line.substr(position)).append(kLineEnd);
    return folded;
}

std::string EscapedText(std::string_view utf8) {
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                escaped += '\\';
                escaped += c;
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) break;
                escaped += c;
        }
    }
    return escaped;
}
