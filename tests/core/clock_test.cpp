/*
 * Checks that PinnedClock replaces the local time seen by LocalNow and CalendarNow for its scope.
 * Pins nest, and the outer moment comes back when an inner one ends. It also checks that the
 * system wall clock and calendar time agree, and that FromLocal and ToLocal round-trip moments and
 * carry overflowing fields forward.
 */
#include "clock.h"

#include <gtest/gtest.h>

namespace {

bool SameMoment(const LocalDateTime& a, const LocalDateTime& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
           a.Minute == b.Minute && a.Second == b.Second;
}

TEST(Clock, PinnedMomentReplacesTheSystemClockAndNests) {
    const LocalDateTime outer{2026, 12, 20, 9, 30, 0};
    const LocalDateTime inner{2024, 2, 29, 23, 59, 59};
    {
        PinnedClock pinOuter(outer);
        EXPECT_TRUE(SameMoment(LocalNow(), outer));
        {
            PinnedClock pinInner(inner);
            EXPECT_TRUE(SameMoment(LocalNow(), inner));
            EXPECT_TRUE(SameMoment(ToLocal(CalendarNow()), inner));
        }
        EXPECT_TRUE(SameMoment(LocalNow(), outer));
        EXPECT_TRUE(SameMoment(ToLocal(CalendarNow()), outer));
    }
    // With both pins gone the system clock is read again, which the test takes not to be the outer
    // moment.
    EXPECT_FALSE(SameMoment(LocalNow(), outer));
}

// The wall clock (GetLocalTime on Windows) and the C library's calendar time
// must tell the same local time, or dates and schedules would disagree.
TEST(Clock, SystemWallClockAgreesWithCalendarTime) {
    const CalendarTime before = CalendarNow();
    const CalendarTime wall = FromLocal(LocalNow());
    const CalendarTime after = CalendarNow();
    // One second of slack on each side, since the three reads happen one after another and count
    // whole seconds.
    EXPECT_GE(wall, before - 1);
    EXPECT_LE(wall, after + 1);
}

TEST(Clock, LocalConversionRoundTripsAndNormalises) {
    // The later moments lie past January 2038, where a signed 32-bit count of seconds ends.
    for (const LocalDateTime& moment :
         {LocalDateTime{2026, 7, 4, 18, 5, 9}, LocalDateTime{2040, 1, 19, 3, 14, 8},  // past 2038
          LocalDateTime{2150, 12, 31, 23, 59, 59}}) {
        EXPECT_TRUE(SameMoment(ToLocal(FromLocal(moment)), moment)) << moment.Year;
    }
    EXPECT_EQ(FromLocal({2040, 1, 2, 0, 0, 0}) - FromLocal({2040, 1, 1, 0, 0, 0}), 86400);
    // Hour 24 of 31 December is normalised into midnight of 1 January of the next year.
    const LocalDateTime pastMidnight = ToLocal(FromLocal({2026, 12, 31, 24, 0, 0}));
    EXPECT_TRUE(SameMoment(pastMidnight, {2027, 1, 1, 0, 0, 0}));
}

}  // namespace
