/*
 * Tests the upcoming-events report. FormatOrdinal and FormatAlertLine build each sentence,
 * LoadUpcomingEvents reads an events file and keeps the events whose next occurrence falls within
 * a window of days, and UpcomingEventsIn turns what it keeps into lines. Each fixture test pins
 * the clock to 20 December 2026 at 09:00 and writes events through FormatEventsFile and WriteBytes
 * into one CSV path in a temporary folder. It then loads that file, so each write replaces the
 * last, and the clock must be pinned before loading. Days left, weekdays and ordinals in the
 * expected sentences all follow from the pinned date.
 */
#include "upcoming_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "calendar.h"
#include "event_database.h"
#include "event_file.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Builds an Event from its name, description and date; the year may be NoYear, and the expected
// sentences show that such an event gets no ordinal.
Event E(const char* first, const char* last, const char* description, int month, int day,
        int year) {
    return {.FirstName = first,
            .LastName = last,
            .Description = description,
            .Month = month,
            .Day = day,
            .Year = year};
}

// Against 20 December 2026 these four are 5, 0, 1 and 14 days away; kDee's date has passed this
// year, so it comes round on 3 January 2027.
const Event kAnn = E("Ann", "Lee", "Birthday", 12, 25, 1996);
const Event kBob = E("Bob", "Marsh", "Wedding Anniversary", 12, 20, NoYear);
const Event kCy = E("Cy", "Jones", "Birthday", 12, 21, 1985);
const Event kDee = E("Dee", "Fox", "Birthday", 1, 3, 1990);

// The ordinal counts from the pinned year, not the occurrence's: kAnn is 2026 - 1996 = 30th, and
// kDee, though due in 2027, is 2026 - 1990 = 36th.
const std::string kAnnLine = "Ann Lee's 30th Birthday is in 5 days (on Friday, 12/25).";
const std::string kBobLine = "Bob Marsh's Wedding Anniversary is TODAY!";
const std::string kCyLine = "Cy Jones's 41st Birthday is tomorrow!";
const std::string kDeeLine = "Dee Fox's 36th Birthday is in 14 days (on Sunday, 1/3).";

class UpcomingEventsTest : public ::testing::Test {
protected:
    // Declared first, so the clock is pinned before any later member or test body reads the date;
    // a PinnedClock made inside a test takes over while it lives, as the expected days there show.
    PinnedClock pin_{{2026, 12, 20, 9, 0, 0}};
    TempDir folder_;
    // Members are built in declaration order, so folder_ already exists when File is called here.
    const std::string path_ = folder_.File("events.csv");

    // Rewrites the whole file with exactly these events, so each call stands alone even within one
    // test.
    Lines LinesFor(const std::vector<Event>& events, unsigned daysInAdvance) {
        WriteBytes(path_, FormatEventsFile(events));
        const UpcomingEvents found = UpcomingEventsIn(LoadUpcomingEvents(path_, daysInAdvance));
        // A non-empty Failure fails the test but the lines are still returned, so the caller's
        // comparison also reports.
        EXPECT_EQ(found.Failure, "");
        return found.Lines;
    }
};

TEST(FormatOrdinal, EndsAsEnglishWritesIt) {
    struct Case {
        int n;
        const char* text;
    };
    // Covers the teens, where 11, 12 and 13 take th though they end in 1, 2 and 3, also past each
    // hundred (111-113), and negatives, whose suffix follows the digits after the sign.
    const Case cases[] = {
        {0, "0th"},       {1, "1st"},       {2, "2nd"},     {3, "3rd"},     {4, "4th"},
        {9, "9th"},       {10, "10th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},
        {14, "14th"},     {20, "20th"},     {21, "21st"},   {22, "22nd"},   {23, "23rd"},
        {24, "24th"},     {100, "100th"},   {101, "101st"}, {102, "102nd"}, {103, "103rd"},
        {111, "111th"},   {112, "112th"},   {113, "113th"}, {121, "121st"}, {1011, "1011th"},
        {2026, "2026th"}, {2031, "2031st"}, {-1, "-1st"},   {-11, "-11th"},
    };
    // The streamed n names the failing case, which the loop would otherwise hide.
    for (const Case& c : cases)
        EXPECT_EQ(FormatOrdinal(c.n), c.text) << c.n;
}

// Sentences for 0 days say TODAY!, for 1 day tomorrow, and otherwise give the count with weekday
// and month/day; kBob, with NoYear, carries no ordinal.
TEST_F(UpcomingEventsTest, FormatAlertLineWritesTheFourKindsOfSentence) {
    EXPECT_EQ(FormatAlertLine(kAnn, 5), kAnnLine);
    EXPECT_EQ(FormatAlertLine(kBob, 0), kBobLine);
    EXPECT_EQ(FormatAlertLine(kCy, 1), kCyLine);
    EXPECT_EQ(FormatAlertLine(kDee, 14), kDeeLine);
    // An event in the pinned year itself is its 0th, not skipped.
    EXPECT_EQ(FormatAlertLine(E("Gus", "Haas", "Birthday", 12, 20, 2026), 0),
              "Gus Haas's 0th Birthday is TODAY!");
    // Year 0 is distinct from NoYear, so it still gets an ordinal: 2026 - 0 = 2026th.
    EXPECT_EQ(FormatAlertLine(E("Old", "Mill", "Founding", 12, 20, 0), 0),
              "Old Mill's 2026th Founding is TODAY!")
        << "year 0 is a year";
    // 47 days from 20 December is 11 + 31 + 5, landing on Friday 5 February 2027, while the
    // ordinal is 2026 - 2015 = 11th.
    EXPECT_EQ(FormatAlertLine(E("Ida", "Ng", "Retirement", 2, 5, 2015), 47),
              "Ida Ng's 11th Retirement is in 47 days (on Friday, 2/5).");
}

// The file order differs from the result, so the lines are ordered by days left: 0, 1, 5, 14; a
// 7-day window drops kDee at 14.
TEST_F(UpcomingEventsTest, TheFourExampleLinesInOrderOfTheDaysLeft) {
    EXPECT_EQ(LinesFor({kDee, kAnn, kCy, kBob}, 14),
              (Lines{kBobLine, kCyLine, kAnnLine, kDeeLine}));
    EXPECT_EQ(LinesFor({kDee, kAnn, kCy, kBob}, 7), (Lines{kBobLine, kCyLine, kAnnLine}));
}

// The window counts days at most away, so 0 keeps only today and 1 adds tomorrow's kCy.
TEST_F(UpcomingEventsTest, AWindowOfZeroDaysListsTodayAndOfOneDayTomorrowToo) {
    EXPECT_EQ(LinesFor({kDee, kAnn, kCy, kBob}, 0), (Lines{kBobLine}));
    EXPECT_EQ(LinesFor({kDee, kAnn, kCy, kBob}, 1), (Lines{kBobLine, kCyLine}));
}

TEST_F(UpcomingEventsTest, NothingWithinTheWindowOrNoEventsGiveNoLines) {
    // kDee (14) and kAnn (5) both lie beyond 4 days.
    EXPECT_EQ(LinesFor({kDee, kAnn}, 4), Lines{});
    EXPECT_EQ(LinesFor({}, 365), Lines{});
    // A missing file gives no lines and no Failure, unlike the bad record tested last.
    const UpcomingEvents missing =
        UpcomingEventsIn(LoadUpcomingEvents(folder_.File("no such file.csv"), 365));
    EXPECT_EQ(missing.Lines, Lines{});
    EXPECT_EQ(missing.Failure, "");
}

TEST_F(UpcomingEventsTest, TenEventsTodayAreOrderedByYearWithNoYearFirst) {
    std::vector<Event> events;
    // The years come in no order; the result sorts these same-day events by year ascending with
    // NoYear first, so the ordinals fall from 111th (1915) to 0th (2026).
    for (int year : {2015, 2026, 1915, 2023, NoYear, 2013, 2024, 2016, 2025, 2014}) {
        events.push_back(E("Bob", "Marsh", "Birthday", 12, 20, year));
    }
    EXPECT_EQ(LinesFor(events, 0), (Lines{
                                       "Bob Marsh's Birthday is TODAY!",
                                       "Bob Marsh's 111th Birthday is TODAY!",
                                       "Bob Marsh's 13th Birthday is TODAY!",
                                       "Bob Marsh's 12th Birthday is TODAY!",
                                       "Bob Marsh's 11th Birthday is TODAY!",
                                       "Bob Marsh's 10th Birthday is TODAY!",
                                       "Bob Marsh's 3rd Birthday is TODAY!",
                                       "Bob Marsh's 2nd Birthday is TODAY!",
                                       "Bob Marsh's 1st Birthday is TODAY!",
                                       "Bob Marsh's 0th Birthday is TODAY!",
                                   }));
}

TEST_F(UpcomingEventsTest, AWindowOfAYearListsEveryEventOnceFromTodayRoundTheYear) {
    const std::vector<Event> events = {
        kDee, E("Eve", "Ames", "Birthday", 12, 19, 1970), kBob,
        kAnn, E("Fay", "Bell", "Birthday", 6, 1, 1980),   kCy,
    };
    const Lines expected = {
        kBobLine,
        kCyLine,
        kAnnLine,
        kDeeLine,
        "Fay Bell's 46th Birthday is in 163 days (on Tuesday, 6/1).",
        "Eve Ames's 56th Birthday is in 364 days (on Sunday, 12/19).",
    };
    // Eve's 19 December has just passed, so it is 364 days away, the farthest here; windows of
    // 364, 365 and four billion all list each event once, and 363 drops only Eve.
    EXPECT_EQ(LinesFor(events, 365), expected);
    EXPECT_EQ(LinesFor(events, 364), expected);
    EXPECT_EQ(LinesFor(events, 4000000000u), expected);
    EXPECT_EQ(LinesFor(events, 363), Lines(expected.begin(), expected.end() - 1));
}

TEST_F(UpcomingEventsTest, WhenEveryEventHasPassedTheListStartsAtTheYearsFirst) {
    const Event nov = E("Gil", "Cole", "Birthday", 11, 30, 1960);
    const Event mar = E("Hal", "Dunn", "Birthday", 3, 10, 1975);
    // All three dates lie before 20 December, so each comes round in 2027 and the list starts at 3
    // January: 14 days, then 11 + 31 + 28 + 10 = 80 for 10 March, then 345 for 30 November.
    EXPECT_EQ(LinesFor({nov, mar, kDee}, 365),
              (Lines{kDeeLine, "Hal Dunn's 51st Birthday is in 80 days (on Wednesday, 3/10).",
                     "Gil Cole's 66th Birthday is in 345 days (on Tuesday, 11/30)."}));
    EXPECT_EQ(LinesFor({nov, mar, kDee}, 14), (Lines{kDeeLine}));
}

// When next year is a leap year, 29 February and 1 March share a day of this
// year but lie a day apart, and the date order may put either first.
TEST_F(UpcomingEventsTest, LeapDayAndFirstOfMarchBeforeALeapYearAreBothFound) {
    // Overrides the fixture's pin; from 20 December 2027 it is 11 + 31 + 29 = 71 days to 29
    // February 2028, 72 to 1 March and 73 to 2 March.
    PinnedClock yearBeforeALeapYear({2027, 12, 20, 9, 0, 0});
    const Event marchFirst = E("Ann", "Lee", "Birthday", 3, 1, 1980);  // first by date
    const Event leapDay = E("Bob", "Ray", "Birthday", 2, 29, 1992);
    const Event marchSecond = E("Cy", "Oak", "Birthday", 3, 2, 1970);
    const std::string leapDayLine = "Bob Ray's 35th Birthday is in 71 days (on Tuesday, 2/29).";
    const std::string marchFirstLine = "Ann Lee's 47th Birthday is in 72 days (on Wednesday, 3/1).";
    const std::string marchSecondLine = "Cy Oak's 57th Birthday is in 73 days (on Thursday, 3/2).";
    const std::vector<Event> events = {marchSecond, leapDay, marchFirst};

    // Each widening of the window adds exactly the next day's event, so none of the three is
    // merged or reordered.
    EXPECT_EQ(LinesFor(events, 70), Lines{});
    EXPECT_EQ(LinesFor(events, 71), (Lines{leapDayLine}));
    EXPECT_EQ(LinesFor(events, 72), (Lines{leapDayLine, marchFirstLine}));
    EXPECT_EQ(LinesFor(events, 73), (Lines{leapDayLine, marchFirstLine, marchSecondLine}));
}

// Events that the database holds as one are one sentence: the same event
// twice, and 29 February and 1 March of one person and year, which share a
// day of a common year (also when they come round in a leap year, a day
// apart). The first in the file is the one kept, even where it lies beyond
// the window and the other does not.
TEST_F(UpcomingEventsTest, EventsTheDatabaseHoldsAsOneAreOneSentence) {
    // Same person, description and year; the two differ only in date.
    const Event marchFirst = E("Ann", "Lee", "Birthday", 3, 1, 1980);
    const Event leapDay = E("Ann", "Lee", "Birthday", 2, 29, 1980);
    // From 20 February 2027, 1 March is 9 days off (8 days left in February, then 1), and the kept
    // event prints its own month/day, so a leap-day entry kept first reads 2/29 at 9 days.
    const struct {
        LocalDateTime Today;
        std::vector<Event> InFile;
        unsigned Window;
        Lines Expected;
    } cases[] = {
        {{2027, 2, 20}, {marchFirst, marchFirst}, 9,
         {"Ann Lee's 47th Birthday is in 9 days (on Monday, 3/1)."}},
        {{2027, 2, 20}, {marchFirst, leapDay}, 9,
         {"Ann Lee's 47th Birthday is in 9 days (on Monday, 3/1)."}},
        {{2027, 2, 20}, {leapDay, marchFirst}, 9,
         {"Ann Lee's 47th Birthday is in 9 days (on Monday, 2/29)."}},
        {{2027, 12, 20}, {leapDay, marchFirst}, 365,
         {"Ann Lee's 47th Birthday is in 71 days (on Tuesday, 2/29)."}},
        {{2027, 12, 20}, {marchFirst, leapDay}, 365,
         {"Ann Lee's 47th Birthday is in 72 days (on Wednesday, 3/1)."}},
        // 30 February is 1 March in a leap year, and 2 March in a common one:
        // the one kept lies a day beyond the window, the other in it.
        {{2028, 12, 31}, {E("Ann", "Lee", "Birthday", 2, 30, 1980), marchFirst}, 60, {}},
        {{2028, 12, 31}, {marchFirst, E("Ann", "Lee", "Birthday", 2, 30, 1980)}, 60,
         {"Ann Lee's 48th Birthday is in 60 days (on Thursday, 3/1)."}},
    };
    // In the last two cases, 31 December 2028 to 1 March 2029 is 31 + 28 + 1 = 60 days and to 2
    // March 61, so with a 60-day window the file's order alone decides whether a line appears.
    for (const auto& c : cases) {
        // Each case pins its own day, under which LinesFor then loads the file.
        PinnedClock today(c.Today);
        EXPECT_EQ(LinesFor(c.InFile, c.Window), c.Expected) << c.Today.Year << "-" << c.Today.Month;
    }
}

// An event is upcoming while its next occurrence is at most the window's
// days away.
TEST_F(UpcomingEventsTest, TheWindowHoldsTheEventsAtMostItsDaysAway) {
    struct Case {
        int month, day;
        unsigned window;
        std::vector<int> days;  // of the one event, when it is upcoming
    };
    // 12/26 is 6 days away, one past a window of 5; 12/19 is 364.
    const Case cases[] = {
        {12, 25, 5, {5}},
        {12, 26, 5, {}},
        {12, 20, 0, {0}},
        {12, 19, 365, {364}},
    };
    for (const Case& c : cases) {
        WriteBytes(path_, FormatEventsFile({E("Jane", "Doe", "Birthday", c.month, c.day, 1990)}));
        // Reads Days straight from LoadedEvents.Upcoming, before any sentence is built.
        const LoadedEvents loaded = LoadUpcomingEvents(path_, c.window);
        std::vector<int> days;
        for (const UpcomingEvent& upcoming : loaded.Upcoming)
            days.push_back(upcoming.Days);
        EXPECT_EQ(days, c.days) << c.month << "/" << c.day << ", window " << c.window;
    }
}

// The walk from today's place against the plain answer: every event whose
// next occurrence is within the window, nearest first, ties in date order.
TEST_F(UpcomingEventsTest, ListsExactlyTheEventsWithinTheWindowOnAnyDay) {
    // The fixed seed makes every run draw the same 300 events, so a failure can be repeated.
    std::mt19937 random(11);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Event> events;
    for (int i = 0; i < 300; ++i) {
        const std::string first(1, static_cast<char>('A' + pick(26)));
        // About a quarter of the events have NoYear; the rest have a year from 1950 to 1999.
        const int year = pick(4) == 0 ? NoYear : 1950 + pick(50);
        // Late February and early March, where the leap day makes its mark,
        // and any day at all, including days past their month's end.
        const bool nearLeapDay = pick(2) == 0;
        const int month = nearLeapDay ? 2 + pick(2) : 1 + pick(12);
        // Near the leap day, February days run 26-31 and March days 1-4; otherwise the day is 1-31
        // in any month, so dates such as 31 April occur.
        const int day = nearLeapDay ? (month == 2 ? 26 + pick(6) : 1 + pick(4)) : 1 + pick(31);
        events.push_back(E(first.c_str(), "Lee", "Birthday", month, day, year));
    }
    WriteBytes(path_, FormatEventsFile(events));

    // The days straddle the year ends around the 2028 leap year and include the leap day itself.
    const LocalDateTime days[] = {{2026, 12, 20}, {2027, 12, 20}, {2027, 2, 28},
                                  {2027, 3, 1},   {2028, 1, 1},   {2028, 2, 29},
                                  {2028, 3, 1},   {2028, 12, 31}, {2029, 1, 1}};
    for (const LocalDateTime& day : days) {
        PinnedClock today(day);
        // Built after the pin inside the loop, so the reference and LoadUpcomingEvents read the
        // file under the same date.
        const EventDatabase database(path_);
        // 58 to 63 bracket the distances from the new-year days to late February and early March.
        for (unsigned window : {0u, 1u, 6u, 58u, 59u, 60u, 61u, 62u, 63u, 200u, 364u, 365u}) {
            std::vector<std::pair<int, Event>> within;
            // InOrder(false) fixes the reference's tie order.
            for (const Event& e : database.InOrder(false)) {
                const int daysLeft = DaysUntil(e);
                // The comparison is done as unsigned, matching the unsigned window.
                if (static_cast<unsigned>(daysLeft) <= window) within.push_back({daysLeft, e});
            }
            // stable_sort keeps InOrder's order among events with equal days left.
            std::stable_sort(within.begin(), within.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            Lines expected;
            for (const auto& [daysLeft, e] : within)
                expected.push_back(FormatAlertLine(e, daysLeft));
            // ASSERT stops at the first differing day and window, so only one of the 9 × 12 = 108
            // checks is reported.
            ASSERT_EQ(UpcomingEventsIn(LoadUpcomingEvents(path_, window)).Lines, expected)
                << day.Year << "-" << day.Month << "-" << day.Day << ", window " << window;
        }
    }
}

TEST_F(UpcomingEventsTest, ABadRecordIsHandedBackBesideNoLines) {
    // Appends a raw CRLF-ended record with month 13 after a valid kBob record.
    WriteBytes(path_, FormatEventsFile({kBob}) + "Jane,Doe,Birthday,13,1,1970\r\n");
    const LoadedEvents loaded = LoadUpcomingEvents(path_, 7);
    // One bad record empties the result, even kBob, which is due today.
    EXPECT_EQ(loaded.Upcoming.size(), 0u);
    const std::string message =
        "Bad record in birthdays file (invalid month value found)\r\n"
        "Last Name: Doe\r\nFirst Name: Jane\r\nInvalid Month: 13";
    // The message gives the last name before the first and separates its lines with CRLF.
    EXPECT_EQ(loaded.Failure, message);
    // UpcomingEventsIn carries the failure through and builds no lines.
    const UpcomingEvents found = UpcomingEventsIn(loaded);
    EXPECT_EQ(found.Lines, Lines{});
    EXPECT_EQ(found.Failure, message);
}

}  // namespace
