// The exported calendar as another program reads it: Debian's icalendar and
// dateutil parse the file and list each event's days over four years, and
// those must be the days on which the notifier says the event is today.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "calendar.h"
#include "clock.h"
#include "file_bytes.h"
#include "icalendar_writer.h"
#include "latin1_code_page.h"
#include "temp_dir.h"
#include "unicode_text.h"

namespace {

// The four years checked start here, and the writer is told this is the current year, so events
// without a usable year start in it.
constexpr int kFirstYear = 2026;
constexpr int kYears = 4;  // 2028 is a leap year
// Goes into the file as the reminder's lead and must come back from the parser as the text "3".
constexpr unsigned kDaysInAdvance = 3;

// One output line of the reader script: eight tab-separated fields in this order, the last a comma
// list of ISO dates that becomes Days.
struct ReadEvent {
    std::string Uid, Summary, Start, Length, Action, DaysBefore, AlarmText;
    std::vector<std::string> Days;
};

// std::getline drops a trailing empty piece, so output ending in a newline gives no empty last
// line. An empty piece between two separators is kept, and empty text gives no pieces.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);)
        pieces.push_back(piece);
    return pieces;
}

// What the independent parser makes of the file; nothing read when it fails.
std::vector<ReadEvent> ReadBack(const std::string& path, int& eventCount) {
    // A shell command for popen: the interpreter, the script, the file path in single quotes, then
    // the first year and the number of years to list.
    const std::string command = std::string(QUILLON_PYTHON3) + " " + QUILLON_ICALENDAR_READBACK +
                                " '" + path + "' " + std::to_string(kFirstYear) + " " +
                                std::to_string(kYears);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    // A nonzero exit status returns nothing and leaves eventCount untouched, which callers that
    // start it at -1 see as a failed read.
    if (pclose(pipe) != 0) return {};
    const std::vector<std::string> lines = Split(output, '\n');
    if (lines.empty()) return {};
    // The first line is the parser's own count of events, so an empty calendar reads as count 0
    // with no event lines; std::stoi throws if that line holds no number.
    eventCount = std::stoi(lines[0]);
    std::vector<ReadEvent> events;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], '\t');
        // One line of another shape throws away every event read so far, so the size assertion in
        // the test fails.
        if (fields.size() != 8) return {};
        events.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                          fields[6], Split(fields[7], ',')});
    }
    return events;
}

std::string IsoDate(int year, int month, int day) {
    // Room for any three ints: GCC at -O3 warns that a smaller buffer may cut
    // the text (-Wformat-truncation), and warnings are errors.
    char text[3 * 12];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The day of `year` on which the notifier, asked on that day, finds the event
// 0 days away.
std::string NotifierDay(const Event& event, int year) {
    // Tries each day of the year in order and returns the first on which DaysUntil gives 0, or
    // "none" when no day does.
    for (int month = 1; month <= 12; ++month) {
        const int length = DaysInFirstMonths(month, year) - DaysInFirstMonths(month - 1, year);
        for (int day = 1; day <= length; ++day) {
            // The pinned clock is made anew for each day tried and lives across the DaysUntil call
            // that follows it.
            const PinnedClock today(LocalDateTime{year, month, day, 12, 0, 0});
            if (DaysUntil(event) == 0) return IsoDate(year, month, day);
        }
    }
    return "none";
}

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

TEST(ICalendarReadBack, EveryEventIsThereWithItsTextItsReminderAndTheNotifiersDays) {
    const std::vector<Event> events = {
        Made("Lee", "Ann", "Birthday", 3, 7, 1970),
        Made("\xD1\xFA\xF1"
             "ez",
             "Zo\xEB", "Birthday", 2, 29, 1996),
        Made("Leap", "Lea", "Birthday", 2, 29, NoYear),
        Made("O'Brien; Sr\\", "Bob", "Wedding Anniversary", 12, 31, 1999),
        Made("Dee", "Carl", std::string(255, '\xE9'), 1, 1, 2000),
        Made("Overflow", "April", "Birthday", 4, 31, 1980),
        Made("Thirty", "Feb", "Birthday", 2, 30, 2000),
        Made("Zero", "Year", "Name Day", 6, 15, 0),
    };
    const CodePage latin1 = Latin1CodePage();
    const TempDir folder;
    const std::string path = folder.File("events.ics");
    // Exports with a fixed stamp, kFirstYear as the current year, and the Latin-1 page for the
    // events' 8-bit text.
    WriteBytes(path, ICalendarText({events, kDaysInAdvance, 1781519405, kFirstYear, latin1}));

    // Starts at -1 so a failed read, which never sets it, fails the first assertion.
    int count = -1;
    const std::vector<ReadEvent> read = ReadBack(path, count);
    ASSERT_EQ(count, static_cast<int>(events.size())) << "the parser could not read the file";
    ASSERT_EQ(read.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        // The events hold Latin-1 bytes while the file and the script's output are UTF-8, so the
        // expected summary is converted first.
        const std::string summary = Latin1ToUtf8(EventSummary(event));
        // An event with a year of 1 or more starts in that year; NoYear and 0 start in kFirstYear,
        // so the year-0 name day's Start is its day in 2026.
        const int firstYear = event.Year >= 1 ? event.Year : kFirstYear;
        std::vector<std::string> days;
        for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
            days.push_back(NotifierDay(event, year));
        }
        EXPECT_EQ(read[i].Uid, EventUid(event)) << summary;
        EXPECT_EQ(read[i].Summary, summary);
        EXPECT_EQ(read[i].Start, NotifierDay(event, firstYear)) << summary;
        EXPECT_EQ(read[i].Length, "1") << summary;
        EXPECT_EQ(read[i].Action, "DISPLAY") << summary;
        EXPECT_EQ(read[i].DaysBefore, std::to_string(kDaysInAdvance)) << summary;
        EXPECT_EQ(read[i].AlarmText, summary);
        EXPECT_EQ(read[i].Days, days) << summary;
    }
    // The leap day's two years as the notifier sees them.
    EXPECT_EQ(read[2].Days,
              (std::vector<std::string>{"2026-03-01", "2027-03-01", "2028-02-29", "2029-03-01"}));
}

TEST(ICalendarReadBack, AnEmptyCalendarAndAReminderOnTheDayParse) {
    const CodePage latin1 = Latin1CodePage();
    const TempDir folder;
    const std::vector<Event> none;
    // No events, a 7-day lead and a zero stamp: the parser must still read the file and report 0
    // events.
    WriteBytes(folder.File("none.ics"), ICalendarText({none, 7, 0, kFirstYear, latin1}));
    int count = -1;
    EXPECT_TRUE(ReadBack(folder.File("none.ics"), count).empty());
    EXPECT_EQ(count, 0);

    const std::vector<Event> one = {Made("Lee", "Ann", "Birthday", 3, 7, 1970)};
    // A lead of 0 puts the reminder on the day itself, which the parser reports as 0 days before.
    WriteBytes(folder.File("one.ics"), ICalendarText({one, 0, 0, kFirstYear, latin1}));
    const std::vector<ReadEvent> read = ReadBack(folder.File("one.ics"), count);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].DaysBefore, "0");
}

}  // namespace
