/*
 * Tests the alert text helpers: the caption that counts lines, picking a line's emphasis from its
 * wording and mapping it to a colour, the seconds left until local midnight, and the horizontal
 * extent for a given width.
 */
#include "alert_text.h"

#include <gtest/gtest.h>

#include "scoped_time_zone.h"

namespace {

TEST(AlertText, CaptionCountsTheLines) {
    EXPECT_EQ(AlertCaption(1), "1 event approaching!");
    EXPECT_EQ(AlertCaption(2), "2 events approaching!");
    EXPECT_EQ(AlertCaption(3), "3 events approaching!");
}

TEST(AlertText, EachLineIsColouredByTheWordsItHolds) {
    struct Case {
        const char* line;
        LineEmphasis emphasis;
    };
    // Only lowercase "tomorrow" and uppercase "TODAY!" decide the emphasis, and "TODAY!" wins when
    // both appear. A capitalised "Tomorrow" or "Today-ish" leaves the line plain.
    const Case cases[] = {
        {"Bob Marsh's Wedding Anniversary is TODAY!", LineEmphasis::Today},
        {"Cy Jones's 41st Birthday is tomorrow!", LineEmphasis::Tomorrow},
        {"Ann Lee's 30th Birthday is in 5 days (on Friday, 12/25).", LineEmphasis::Plain},
        {"Al Day's party tomorrow is in 3 days (on Monday, 1/4).", LineEmphasis::Tomorrow},
        {"Tomorrow Land's Opening is TODAY!", LineEmphasis::Today},
        {"Ann Lee's Birthday is Today-ish in 4 days (on Friday, 12/25).", LineEmphasis::Plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmphasisOf(c.line), c.emphasis) << c.line;

    const Rgb today = ColourOf(LineEmphasis::Today);
    const Rgb tomorrow = ColourOf(LineEmphasis::Tomorrow);
    const Rgb plain = ColourOf(LineEmphasis::Plain);
    // Packs each colour as 0xRRGGBB: today is dark red, tomorrow dark blue, plain black.
    EXPECT_EQ((today.Red << 16) | (today.Green << 8) | today.Blue, 0xC10000);
    EXPECT_EQ((tomorrow.Red << 16) | (tomorrow.Green << 8) | tomorrow.Blue, 0x0000C1);
    EXPECT_EQ((plain.Red << 16) | (plain.Green << 8) | plain.Blue, 0);
}

TEST(AlertText, SecondsToMidnight) {
    EXPECT_EQ(SecondsToMidnight(FromLocal({2026, 12, 20, 23, 59, 59})), 1);
    // Exactly at midnight the result is a full 86400, not 0.
    EXPECT_EQ(SecondsToMidnight(FromLocal({2026, 12, 20, 0, 0, 0})), 86400);
    // 12:30:15 is 45015 seconds into the day, so 86400 - 45015 = 41385.
    EXPECT_EQ(SecondsToMidnight(FromLocal({2026, 12, 20, 12, 30, 15})), 41385);
}

#ifndef _WIN32
// Natively only: the Windows C runtime reads just the zone names from TZ.
// The refresh follows the calendar: on the day the clocks go back the
// evening is an hour longer, on the day they go forward an hour shorter, and
// where they skip from midnight to one the next day begins at one.
TEST(AlertText, SecondsToMidnightOnDaysTheClocksChange) {
    struct Case {
        const char* story;
        const char* tz;
        LocalDateTime now;
        CalendarTime seconds;
    };
    // At 00:30 on the fall-back day, 24.5 hours remain in a 25-hour day. On the spring-forward
    // day, 22.5 remain in a 23-hour day. In Santiago the clocks jump from 24:00 to 01:00, so one
    // hour after 23:00 the next day has begun.
    const Case cases[] = {
        {"New York, clocks back",
         "EST5EDT,M3.2.0,M11.1.0",
         {2026, 11, 1, 0, 30, 0},
         24 * 3600 + 1800},
        {"New York, clocks forward",
         "EST5EDT,M3.2.0,M11.1.0",
         {2026, 3, 8, 0, 30, 0},
         22 * 3600 + 1800},
        {"Santiago, clocks skip midnight",
         "<-04>4<-03>,M9.1.6/24,M4.1.6/24",
         {2026, 9, 5, 23, 0, 0},
         3600},
    };
    for (const Case& c : cases) {
        ScopedTimeZone tz(c.tz);
        const CalendarTime now = FromLocal(c.now);
        const CalendarTime seconds = SecondsToMidnight(now);
        EXPECT_EQ(seconds, c.seconds) << c.story;
        const LocalDateTime reached = ToLocal(now + seconds);
        // Day + 1 holds because no case falls on a month's last day.
        EXPECT_EQ(reached.Day, c.now.Day + 1) << c.story;
    }
}
#endif

TEST(AlertText, HorizontalExtentIsEightyEightPercentRoundedDown) {
    EXPECT_EQ(HorizontalExtentFor(100), 88);
    // 999 * 88 / 100 = 879.12, truncated to 879.
    EXPECT_EQ(HorizontalExtentFor(999), 879);
    EXPECT_EQ(HorizontalExtentFor(0), 0);
}

}  // namespace
