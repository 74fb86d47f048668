/*
 * Checks the calendar helpers with the clock pinned by PinnedClock. It covers the Gregorian leap
 * rule, the running count of days before each month, and day-of-year numbers taken from the
 * current year's calendar whatever year an event holds. It also covers whether a date is still
 * ahead, the days to an event's next occurrence, Julian day numbers with weekdays, and the moment
 * of a given hour today. Dates past a month's end run on into the next month, as 31 April becomes
 * 1 May.
 */
#include "calendar.h"

#include <gtest/gtest.h>

#include <array>

namespace {

LocalDateTime Noon(int year, int month, int day) { return {year, month, day, 12, 0, 0}; }

// Builds an event with fixed names and description; only its month, day and year vary between
// tests.
Event On(int month, int day, int year = NoYear) {
    return {.FirstName = "Jane",
            .LastName = "Doe",
            .Description = "Birthday",
            .Month = month,
            .Day = day,
            .Year = year};
}

TEST(Calendar, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    // 1900 and 2100 are divisible by 100 but not by 400, so neither is a leap year; 2000 is
    // divisible by 400 and is one.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_FALSE(IsLeapYear(2023));
}

TEST(Calendar, DaysInFirstMonthsIsTheRunningSumAndZeroOutsideTheYear) {
    // common[n] is the number of days before month n + 1: common[2] = 31 + 28 = 59, and leap[2] =
    // 60.
    constexpr std::array<int, 13> common = {0,   31,  59,  90,  120, 151, 181,
                                            212, 243, 273, 304, 334, 365};
    constexpr std::array<int, 13> leap = {0,   31,  60,  91,  121, 152, 182,
                                          213, 244, 274, 305, 335, 366};
    for (int n = 0; n <= 12; ++n) {
        EXPECT_EQ(DaysInFirstMonths(n, 2023), common[n]) << "n=" << n;
        EXPECT_EQ(DaysInFirstMonths(n, 1900), common[n]) << "n=" << n;
        EXPECT_EQ(DaysInFirstMonths(n, 2024), leap[n]) << "n=" << n;
    }
    for (int n : {-1, 13, 100}) {
        EXPECT_EQ(DaysInFirstMonths(n, 2024), 0) << "n=" << n;
    }
}

TEST(Calendar, DayOfYearUsesTheCurrentYearsCalendar) {
    {
        PinnedClock pin(Noon(2023, 6, 1));
        // 2023 is a common year, so 29 February 1996 numbers as 31 + 28 + 1 = 60, the same as 1
        // March; 31 April gives 90 + 31 = 121, which is 1 May's 120 + 1.
        EXPECT_EQ(On(2, 29, 1996).DayOfYear(), 60);
        EXPECT_EQ(On(3, 1).DayOfYear(), 60);
        EXPECT_EQ(On(4, 31).DayOfYear(), On(5, 1).DayOfYear());
    }
    {
        PinnedClock pin(Noon(2024, 6, 1));
        EXPECT_EQ(On(2, 29, 1996).DayOfYear(), 60);
        // In leap 2024, 1 March is 31 + 29 + 1 = 61, while 29 February keeps 60.
        EXPECT_EQ(On(3, 1).DayOfYear(), 61);
    }
}

TEST(Calendar, TodayIsReadThroughThePinnedClock) {
    PinnedClock pin(Noon(2024, 3, 1));
    EXPECT_EQ(CurrentYear(), 2024);
    EXPECT_EQ(CurrentMonth(), 3);
    EXPECT_EQ(CurrentDay(), 1);
    EXPECT_EQ(On(CurrentMonth(), CurrentDay()).DayOfYear(), 61);
}

TEST(Calendar, IsInFutureComparesWithToday) {
    PinnedClock pin(Noon(2026, 12, 20));
    struct Case {
        int month, day, year;
        bool future;
    };
    const Case cases[] = {
        {12, 20, 2026, false},  // today itself
        {12, 21, 2026, true},   // tomorrow
        {12, 19, 2026, false},   {1, 1, 2027, true}, {11, 30, 2026, false},
        {12, 31, NoYear, false}, {12, 31, 0, false}, {1, 1, 2025, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInFuture(c.month, c.day, c.year), c.future)
            << c.month << "/" << c.day << "/" << c.year;
    }
    // With NoYear no day counts as ahead, not even 31 December, eleven days on.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_FALSE(IsInFuture(month, 31, NoYear)) << "month " << month;
    }
}

// The days to 31 December 2026 and to 1 January 2027.
TEST(Calendar, TheNextOccurrenceIsThisYearUntilTheDayHasPassed) {
    PinnedClock pin(Noon(2026, 12, 20));
    EXPECT_EQ(DaysUntil(On(12, 20)), 0);
    EXPECT_EQ(DaysUntil(On(12, 31)), 11);
    // 19 December has passed, so the next one falls in 2027, 365 - 1 = 364 days away; the event's
    // 1990 plays no part in 1 January's 12.
    EXPECT_EQ(DaysUntil(On(12, 19)), 364);
    EXPECT_EQ(DaysUntil(On(1, 1, 1990)), 12);
}

TEST(Calendar, DaysUntilCountsRealCalendarDays) {
    struct Case {
        LocalDateTime today;
        int month, day;
        int days;
    };
    // From 30 December 2027, 1 March 2028 is 2 days to New Year plus 31 + 29 = 62.
    const Case cases[] = {
        {Noon(2026, 12, 20), 12, 20, 0},
        {Noon(2026, 12, 20), 12, 21, 1},
        {Noon(2026, 12, 20), 12, 19, 364},  // yesterday, common year into common year
        {Noon(2026, 12, 20), 1, 3, 14},
        {Noon(2026, 6, 15), 6, 14, 364},
        {Noon(2024, 12, 29), 1, 1, 3},  // across a leap year's end
        {Noon(2024, 12, 31), 1, 1, 1},
        {Noon(2024, 3, 1), 2, 29, 365},   // leap day just passed: next one is 1 March 2025
        {Noon(2027, 12, 30), 3, 1, 62},   // into a coming leap year
        {Noon(2027, 12, 30), 2, 29, 61},  // 29 February 2028 exists
        {Noon(2027, 3, 1), 2, 29, 0},     // in a common year it comes round on 1 March
        {Noon(2027, 3, 2), 2, 29, 364},   // ... then falls on the real leap day next year
        {Noon(2028, 1, 1), 12, 31, 365},
        {Noon(2026, 4, 20), 4, 31, 11},  // 31 April runs on into 1 May
    };
    for (const Case& c : cases) {
        PinnedClock pin(c.today);
        // Every event is given the past year 1990, so only today and the month and day decide the
        // count.
        EXPECT_EQ(DaysUntil(On(c.month, c.day, 1990)), c.days)
            << c.month << "/" << c.day << " seen on " << c.today.Month << "/" << c.today.Day << "/"
            << c.today.Year;
    }
}

TEST(Calendar, JulianDayNumberAndWeekday) {
    EXPECT_EQ(JulianDayNumber(1, 1, 2000), 2451545);
    // Weekdays are numbered from Monday as 0, so Saturday is 5 and Sunday 6.
    EXPECT_EQ(DayOfWeek(1, 1, 2000), 5);    // Saturday
    EXPECT_EQ(DayOfWeek(12, 25, 2026), 4);  // Friday
    EXPECT_EQ(DayOfWeek(1, 3, 2027), 6);    // Sunday
    EXPECT_EQ(DayOfWeek(2, 29, 2023), 2);   // runs on to Wednesday 1 March
    EXPECT_EQ(DayOfWeek(3, 1, 2023), 2);
    // The span from 28 February to 1 March 2024 takes in the leap day, so it is 2 days.
    EXPECT_EQ(JulianDayNumber(3, 1, 2024) - JulianDayNumber(2, 28, 2024), 2);
}

TEST(Calendar, TodayAtHourIsTodaysLocalDateAtThatHour) {
    PinnedClock pin({2026, 12, 20, 15, 42, 17});
    struct Case {
        int hour;
        LocalDateTime expected;
    };
    const Case cases[] = {
        {0, {2026, 12, 20, 0, 0, 0}},
        {12, {2026, 12, 20, 12, 0, 0}},
        {23, {2026, 12, 20, 23, 0, 0}},
        {24, {2026, 12, 21, 0, 0, 0}},  // the coming midnight
    };
    for (const Case& c : cases) {
        // The pinned 15:42:17 loses its minutes and seconds, and hour 24 carries into the next
        // day.
        const LocalDateTime got = ToLocal(TodayAtHour(c.hour));
        EXPECT_EQ(got.Year, c.expected.Year) << "hour " << c.hour;
        EXPECT_EQ(got.Month, c.expected.Month) << "hour " << c.hour;
        EXPECT_EQ(got.Day, c.expected.Day) << "hour " << c.hour;
        EXPECT_EQ(got.Hour, c.expected.Hour) << "hour " << c.hour;
        EXPECT_EQ(got.Minute, 0) << "hour " << c.hour;
        EXPECT_EQ(got.Second, 0) << "hour " << c.hour;
    }
    // CalendarTime differences are in seconds: 12 hours is 43200.
    EXPECT_EQ(TodayAtHour(12) - TodayAtHour(0), 12 * 3600);
    // Midnight at the start of today is at or before now, and hour 24 is after it.
    EXPECT_LE(TodayAtHour(0), CalendarNow());
    EXPECT_GT(TodayAtHour(24), CalendarNow());
}

}  // namespace
