#include "icalendar_writer.h"

#include <algorithm>
#include <cstdint>

#include "calendar.h"
#include "calendar_lines.h"
#include "unicode_text.h"

namespace {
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

YearlyRecurrence RecurrenceOfDate(int month, int day, int year, int currentYear) {
    if (year < 1) year = currentYear;
    // January and February have the same days of the year in every year, so
    // a day past February's end keeps its day of the year by rule; later
    // months' days past their end fall on the same date every year.
    if (month == kFebruary && day > 28) {
        const int dayOfYear = kDaysInJanuary + day;
        return {NthDayOf(year, dayOfYear), dayOfYear};
    }
    return {NthDayOf(year, DayOfYearIn(year, month, day)), 0};
}

void PutDate(CalendarLines& lines, const YearMonthDay& date) {
    lines.PutNumber(date.Year, 4);
    lines.PutNumber(date.Month, 2);
    lines.PutNumber(date.Day, 2);
}

// A calendar time as a UTC date-time: 20260615T103000Z.
std::string UtcText(CalendarTime time) {
    const long long days = time >= 0 ? time / kSecondsPerDay : (time + 1) / kSecondsPerDay - 1;
    const long long seconds = time - days * kSecondsPerDay;
    CalendarLines text;
    PutDate(text, CivilFromDays(days));
    text.Put("T");
    text.PutNumber(seconds / 3600, 2);
    text.PutNumber(seconds / 60 % 60, 2);
    text.PutNumber(seconds % 60, 2);
    text.Put("Z");
    return std::string(text.Text());
}

std::string TriggerText(unsigned daysInAdvance) {
    const unsigned days = std::min(daysInAdvance, kLongestWindow);
    return days == 0 ? "PT0S" : "-P" + std::to_string(days) + "D";
}

// FNV-1a, fed piece by piece: the hash of the pieces joined.
class Fnv1a {
public:
    explicit Fnv1a(std::uint64_t basis) : hash_(basis) {}
    void Feed(std::string_view bytes) {
        constexpr std::uint64_t kPrime = 0x100000001B3ULL;
        for (const char byte : bytes) {
            hash_ ^= static_cast<unsigned char>(byte);
            hash_ *= kPrime;
        }
    }
    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_;
};

void PutHex(CalendarLines& lines, std::uint64_t value) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    char hex[16];
    for (int digit = 15; digit >= 0; --digit, value >>= 4)
        hex[digit] = kDigits[value & 0xF];
    lines.Put(std::string_view(hex, sizeof hex));
}

void PutUid(CalendarLines& lines, const EventView& event) {
    // The fields joined by a byte no text field holds, so that no two events
    // give the same bytes, and hashed twice.
    constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325ULL;
    constexpr std::uint64_t kSecondBasis = 0x84222325CBF29CE4ULL;
    constexpr std::string_view kJoin = "\x1F";
    // "12/25/1996": short enough to be held without memory of its own.
    std::string date = std::to_string(event.Month);
    date.append("/").append(std::to_string(event.Day)).append("/");
    date.append(std::to_string(event.Year));
    Fnv1a first(kOffsetBasis);
    Fnv1a second(kSecondBasis);
    for (const std::string_view piece :
         {std::string_view(event.LastName), kJoin, std::string_view(event.FirstName), kJoin,
          std::string_view(event.Description), kJoin, std::string_view(date)}) {
        first.Feed(piece);
        second.Feed(piece);
    }
    PutHex(lines, first.Hash());
    PutHex(lines, second.Hash());
    lines.Put(kUidDomain);
}

void PutTextLine(CalendarLines& lines, std::string_view name, std::string_view utf8) {
    lines.BeginLine();
    lines.Put(name);
    lines.PutEscaped(utf8);
    lines.EndLine();
}

void AppendSummary(std::string& out, const EventView& event) {
    out.append(event.FirstName).append(" ").append(event.LastName).append("'s ");
    out.append(event.Description);
}

// Writes events one after another into the lines, with the memory of the
// last one's summary used again.
class CalendarEventWriter {
public:
    explicit CalendarEventWriter(const CalendarStyle& style)
        : style_(style),
          stamp_("DTSTAMP:" + UtcText(style.Now) + "\r\n"),
          alarmTail_("TRIGGER:" + TriggerText(style.DaysInAdvance) +
                     "\r\nEND:VALARM\r\nEND:VEVENT\r\n") {}

    void Write(CalendarLines& lines, const EventView& event) {
        const YearlyRecurrence recurrence =
            RecurrenceOfDate(event.Month, event.Day, event.Year, style_.CurrentYear);
        const YearMonthDay dayAfter = CivilFromDays(
            DaysFromCivil(recurrence.Start.Year, recurrence.Start.Month, recurrence.Start.Day) + 1);
        summary_.clear();
        AppendSummary(summary_, event);
        if (!IsAscii(summary_)) summary_ = style_.Texts.ToUtf8(summary_);

        lines.Put("BEGIN:VEVENT\r\nUID:");
        PutUid(lines, event);
        lines.Put("\r\n");
        lines.Put(stamp_);
        lines.Put("DTSTART;VALUE=DATE:");
        PutDate(lines, recurrence.Start);
        lines.Put("\r\nDTEND;VALUE=DATE:");
        PutDate(lines, dayAfter);
        lines.Put("\r\nRRULE:FREQ=YEARLY");
        if (recurrence.ByYearDay != 0) {
            lines.Put(";BYYEARDAY=");
            lines.PutNumber(recurrence.ByYearDay);
        }
        lines.Put("\r\n");
        PutTextLine(lines, "SUMMARY:", summary_);
        lines.Put("TRANSP:TRANSPARENT\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n");
        PutTextLine(lines, "DESCRIPTION:", summary_);
        lines.Put(alarmTail_);
    }

private:
    const CalendarStyle& style_;
    const std::string stamp_;      // the DTSTAMP line, the same for every event
    const std::string alarmTail_;  // from the TRIGGER line to the event's end
    std::string summary_;          // in UTF-8
};
}  // namespace

YearlyRecurrence RecurrenceOf(const Event& event, int currentYear) {
    return RecurrenceOfDate(event.Month, event.Day, event.Year, currentYear);
}

std::string EventUid(const Event& event) {
    CalendarLines uid;
    PutUid(uid, EventView::Of(event));
    return std::string(uid.Text());
}

std::string EventSummary(const Event& event) {
    std::string summary;
    AppendSummary(summary, EventView::Of(event));
    return summary;
}

std::string ICalendarText(const CalendarExportInput& input) {
    std::string text;
    WriteICalendar(
        static_cast<int>(input.Events.size()),
        [&input](int index) {
            return EventView::Of(input.Events[static_cast<std::size_t>(index)]);
        },
        {input.DaysInAdvance, input.Now, input.CurrentYear, input.Texts},
        [&text](std::string_view piece) { text += piece; });
    return text;
}

void WriteICalendar(int count, const std::function<EventView(int index)>& eventAt,
                    const CalendarStyle& style,
                    const std::function<void(std::string_view piece)>& out) {
    // Handed on some events at a time, in a room that is then used again.
    constexpr std::size_t kHandOnAt = std::size_t{1} << 16;
    CalendarEventWriter writer(style);
    CalendarLines lines;
    lines.Put(kCalendarHead);
    for (int index = 0; index < count; ++index) {
        writer.Write(lines, eventAt(index));
        if (lines.Size() >= kHandOnAt) {
            out(lines.Text());
            lines.Clear();
        }
    }
    lines.Put(kCalendarTail);
    out(lines.Text());
}
