// The calendar file the export writes, piece by piece and whole.
#include "icalendar_writer.h"

#include "calendar_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "latin1_code_page.h"

namespace {

// Takes the last name before the first, unlike the Event fields it fills.
Event Made(std::string last, std::string first, std::string description, int month, int day,
           int year) {
    return {.FirstName = std::move(first),
            .LastName = std::move(last),
            .Description = std::move(description),
            .Month = month,
            .Day = day,
            .Year = year};
}

TEST(ICalendarWriter, EachEventRecursOnTheDaysTheNotifierCounts) {
    // Recurrence pairs the first date with a day-of-year number, which is 0 when the date simply
    // recurs on the same month and day.
    struct Case {
        std::string_view Name;
        int Month, Day, Year;
        YearlyRecurrence Recurrence;
    };
    // Dates past a month's end roll into the next month. 31 April 1980 becomes 1 May with no
    // day-of-year rule. February overflows keep their day of the year: 31 February 2001 is 31 + 28
    // + 3 = day 62, 3 March. A leap day in a common year is day 60, 1 March.
    const Case cases[] = {
        {"a date with its year", 3, 7, 1970, {{1970, 3, 7}, 0}},
        {"no year: from this year", 3, 7, NoYear, {{2026, 3, 7}, 0}},
        {"year 0: from this year", 3, 7, 0, {{2026, 3, 7}, 0}},
        {"year 1", 12, 31, 1, {{1, 12, 31}, 0}},
        {"1 January", 1, 1, 2000, {{2000, 1, 1}, 0}},
        {"28 February", 2, 28, 1999, {{1999, 2, 28}, 0}},
        {"29 February of a leap year", 2, 29, 1996, {{1996, 2, 29}, 60}},
        {"29 February without a year, from a common year", 2, 29, NoYear, {{2026, 3, 1}, 60}},
        {"29 February of a common year in the file", 2, 29, 1997, {{1997, 3, 1}, 60}},
        {"30 February", 2, 30, 2000, {{2000, 3, 1}, 61}},
        {"31 February", 2, 31, 2001, {{2001, 3, 3}, 62}},
        {"31 April", 4, 31, 1980, {{1980, 5, 1}, 0}},
        {"31 November", 11, 31, 1990, {{1990, 12, 1}, 0}},
    };
    for (const Case& c : cases) {
        // 2026 stands as the current year, the start for events with no year or year 0.
        EXPECT_EQ(RecurrenceOf(Made("Lee", "Ann", "Birthday", c.Month, c.Day, c.Year), 2026),
                  c.Recurrence)
            << c.Name;
    }
}

TEST(ICalendarWriter, AnEventKeepsItsIdentifierAndNoOtherEventSharesIt) {
    const Event ann = Made("Lee", "Ann", "Birthday", 3, 7, 1970);
    // A copy gives the same identifier, so the identifier comes from the event's fields alone.
    EXPECT_EQ(EventUid(ann), EventUid(Event(ann)));
    // Two 64-bit FNV-1a hashes of "Lee\x1F" "Ann\x1F" "Birthday\x1F" "3/7/1970", worked
    // out apart from this program: a calendar that holds the events of an
    // earlier export knows them again only while this never changes.
    EXPECT_EQ(EventUid(ann), "0643a44767e51b0116810426be119f6a@event-quillon");

    // Each differs from Ann's event in one field, moves text from one field into the next, or
    // rearranges digits across the date's parts; only the separators keep the last four apart from
    // the original.
    const std::vector<Event> others = {
        Made("Lee", "Ann", "Birthday", 3, 7, NoYear), Made("Lee", "Ann", "Birthday", 3, 8, 1970),
        Made("Lee", "Ann", "Birthday", 4, 7, 1970),   Made("Lee", "Anne", "Birthday", 3, 7, 1970),
        Made("Lea", "Ann", "Birthday", 3, 7, 1970),   Made("Lee", "Ann", "birthday", 3, 7, 1970),
        Made("LeeAnn", "", "Birthday", 3, 7, 1970),   Made("Lee", "", "AnnBirthday", 3, 7, 1970),
        Made("Lee", "Ann", "Birthday", 3, 71, 970),   Made("Lee", "Ann", "Birthday", 37, 1, 970),
    };
    std::set<std::string> uids = {EventUid(ann)};
    for (const Event& other : others) {
        // insert reports false when the identifier is already in the set, that is when two events
        // collide.
        EXPECT_TRUE(uids.insert(EventUid(other)).second) << other.FirstName << other.LastName;
    }
}

TEST(ICalendarWriter, LinesFoldAt75OctetsBetweenCharacters) {
    const std::string ascii(200, 'a');
    // The 208 octets fold into 8 + 67 on the first line, then a space and 74 octets, then a space
    // and the last 59, so each full physical line is 75 octets before its CRLF.
    const std::string folded = FoldedLine("SUMMARY:" + ascii);
    EXPECT_EQ(folded, "SUMMARY:" + ascii.substr(0, 67) + "\r\n " + ascii.substr(0, 74) + "\r\n " +
                          ascii.substr(0, 59) + "\r\n");

    // "é" is two octets: a fold never splits one.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9";
    const std::string line = "SUMMARY:x" + accents;  // 9 + 200 octets
    const std::string foldedAccents = FoldedLine(line);
    std::string unfolded;
    std::size_t start = 0;
    while (start < foldedAccents.size()) {
        const std::size_t end = foldedAccents.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string physical = foldedAccents.substr(start, end - start);
        EXPECT_LE(physical.size(), 75u);
        // Unfolding drops the leading space of each continuation line; the result must be the line
        // that went in.
        unfolded += start == 0 ? physical : physical.substr(1);
        if (start != 0) {
            EXPECT_EQ(physical[0], ' ');
            // A continuation must not begin with a byte of the form 10xxxxxx, which would mean a
            // two-octet character was split across the fold.
            EXPECT_NE(static_cast<unsigned char>(physical[1]) & 0xC0, 0x80) << "a cut character";
        }
        start = end + 2;
    }
    EXPECT_EQ(unfolded, line);

    // An empty line still ends in CRLF; exactly 75 octets stays on one line, and a 76th octet
    // moves to a continuation.
    EXPECT_EQ(FoldedLine(""), "\r\n");
    EXPECT_EQ(FoldedLine(std::string(75, 'b')), std::string(75, 'b') + "\r\n");
    EXPECT_EQ(FoldedLine(std::string(76, 'b')),
              std::string(75, 'b') + "\r\n " + std::string(1, 'b') + "\r\n");
}

TEST(ICalendarWriter, TextIsEscaped) {
    EXPECT_EQ(EscapedText("Ann Lee's Birthday"), "Ann Lee's Birthday");
    // Backslash, semicolon, comma and newline each get a backslash, the newline turning into \n.
    EXPECT_EQ(EscapedText("a\\b;c,d\ne"), "a\\\\b\\;c\\,d\\ne");
    // The explicit length keeps the NUL inside the string; NUL, tab, DEL and CR are dropped rather
    // than escaped, and UTF-8 bytes pass unchanged.
    EXPECT_EQ(EscapedText(std::string("a\0b\tc\x7F"
                                      "d\re",
                                      9)),
              "abcde");
    EXPECT_EQ(EscapedText("Zo\xC3\xAB"), "Zo\xC3\xAB");
}

TEST(ICalendarWriter, TheWholeCalendar) {
    // The second name holds a Latin-1 byte, which the code page turns into UTF-8 in both its
    // summary and its alarm text.
    const std::vector<Event> events = {Made("Lee", "Ann", "Birthday", 3, 7, 1970),
                                       Made("Lea", "Zo\xEB", "Wedding Anniversary", 2, 29, NoYear)};
    const CodePage latin1 = Latin1CodePage();
    // 15 June 2026 10:30:05 UTC.
    const CalendarExportInput input{events, 7, 1781519405, 2026, latin1};
    // DTEND is the day after DTSTART. The yearless leap day starts on 1 March 2026 with
    // BYYEARDAY=60, which is 29 February in leap years.
    EXPECT_EQ(ICalendarText(input),
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//Brindlemark Software//Event 'Quillon//EN\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "METHOD:PUBLISH\r\n"
              "X-WR-CALNAME:Event 'Quillon\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:" +
                  EventUid(events[0]) +
                  "\r\n"
                  "DTSTAMP:20260615T103005Z\r\n"
                  "DTSTART;VALUE=DATE:19700307\r\n"
                  "DTEND;VALUE=DATE:19700308\r\n"
                  "RRULE:FREQ=YEARLY\r\n"
                  "SUMMARY:Ann Lee's Birthday\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "BEGIN:VALARM\r\n"
                  "ACTION:DISPLAY\r\n"
                  "DESCRIPTION:Ann Lee's Birthday\r\n"
                  "TRIGGER:-P7D\r\n"
                  "END:VALARM\r\n"
                  "END:VEVENT\r\n"
                  "BEGIN:VEVENT\r\n"
                  "UID:" +
                  EventUid(events[1]) +
                  "\r\n"
                  "DTSTAMP:20260615T103005Z\r\n"
                  "DTSTART;VALUE=DATE:20260301\r\n"
                  "DTEND;VALUE=DATE:20260302\r\n"
                  "RRULE:FREQ=YEARLY;BYYEARDAY=60\r\n"
                  "SUMMARY:Zo\xC3\xAB Lea's Wedding Anniversary\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "BEGIN:VALARM\r\n"
                  "ACTION:DISPLAY\r\n"
                  "DESCRIPTION:Zo\xC3\xAB Lea's Wedding Anniversary\r\n"
                  "TRIGGER:-P7D\r\n"
                  "END:VALARM\r\n"
                  "END:VEVENT\r\n"
                  "END:VCALENDAR\r\n");

    const std::vector<Event> none;
    // With no events, only the calendar's header lines and its END line are written.
    EXPECT_EQ(ICalendarText({none, 7, 0, 2026, latin1}),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
              "PRODID:-//Brindlemark Software//Event 'Quillon//EN\r\n"
              "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\nX-WR-CALNAME:Event 'Quillon\r\n"
              "END:VCALENDAR\r\n");
}

TEST(ICalendarWriter, TheReminderComesDaysInAdvanceDaysBefore) {
    const std::vector<Event> events = {Made("Lee", "Ann", "Birthday", 3, 7, 1970)};
    const CodePage latin1 = Latin1CodePage();
    struct Case {
        unsigned Days;
        std::string_view Trigger;
    };
    // A lead of 0 becomes PT0S; leads above 365, up to the largest unsigned value, are capped at
    // 365 days.
    const Case cases[] = {{0, "TRIGGER:PT0S\r\n"},     {1, "TRIGGER:-P1D\r\n"},
                          {30, "TRIGGER:-P30D\r\n"},   {365, "TRIGGER:-P365D\r\n"},
                          {366, "TRIGGER:-P365D\r\n"}, {0xFFFFFFFF, "TRIGGER:-P365D\r\n"}};
    for (const Case& c : cases) {
        const std::string text = ICalendarText({events, c.Days, 0, 2026, latin1});
        EXPECT_NE(text.find(c.Trigger), std::string::npos) << c.Days;
    }
}

// A long export is made in pieces, with the room of one event's lines used
// again by the next: each event must still come out as it does alone, its
// long lines folded and its text escaped, whatever came before it.
TEST(ICalendarWriter, EachEventOfALongCalendarIsWrittenAsItIsAlone) {
    const CodePage latin1 = Latin1CodePage();
    const std::string longDescription(90, 'x');
    // The four kinds need a fold, a leap-day rule, escaping and a code-page conversion, so
    // anything carried over from the event before would change the output.
    const std::vector<Event> kinds = {
        Made("Lee", "Ann", "Birthday", 3, 7, 1970),
        Made("Lea", "Zo\xEB", "Wedding Anniversary", 2, 29, NoYear),
        Made("Long", "Al", longDescription, 12, 31, 1),
        Made("Semi;colon", "Com,ma", "Back\\slash", 4, 31, 1980),
    };
    std::vector<Event> events;
    // 400 events, the four kinds in turn, so the writer hands its output on in more than one
    // piece.
    for (int i = 0; i < 400; ++i)
        events.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);

    // The same lead, stamp, year and code page as the ICalendarText calls below, so the two
    // outputs compare byte for byte.
    const CalendarStyle style{7, 1781000000, 2026, latin1};
    std::string whole;
    int pieces = 0;
    // WriteICalendar gets the count, a function giving a view of the event at an index, the style,
    // and a sink; this sink appends each piece and counts them.
    WriteICalendar(
        static_cast<int>(events.size()),
        [&events](int index) { return EventView::Of(events[static_cast<std::size_t>(index)]); },
        style,
        [&](std::string_view piece) {
            whole += piece;
            ++pieces;
        });

    const std::vector<Event> none;
    const std::string empty = ICalendarText({none, 7, 1781000000, 2026, latin1});
    const std::string tail = "END:VCALENDAR\r\n";
    // The empty calendar without its closing line is the header every export begins with.
    const std::string head = empty.substr(0, empty.size() - tail.size());
    std::string expected = head;
    for (const Event& event : events) {
        const std::vector<Event> one = {event};
        const std::string alone = ICalendarText({one, 7, 1781000000, 2026, latin1});
        // A one-event calendar, less the empty calendar's length, is that event's lines, found
        // right after the header.
        expected += alone.substr(head.size(), alone.size() - empty.size());
    }
    expected += tail;
    EXPECT_EQ(whole, expected);
    EXPECT_GT(pieces, 2) << "a calendar of " << whole.size() << " bytes handed on whole";

    const std::string longSummary = "Al Long's " + longDescription;
    // "Al Long's " and 90 x make a 100-octet summary, 108 octets with its property name, so the
    // line must appear folded.
    EXPECT_NE(whole.find(FoldedLine("SUMMARY:" + longSummary)), std::string::npos);
    // Punctuation from both names and from the description must come out escaped.
    EXPECT_NE(whole.find("SUMMARY:Com\\,ma Semi\\;colon's Back\\\\slash\r\n"), std::string::npos);
    EXPECT_NE(whole.find("SUMMARY:Zo\xC3\xAB Lea's Wedding Anniversary\r\n"), std::string::npos);
}

}  // namespace
