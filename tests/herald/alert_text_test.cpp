#include "alert_text.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ((today.Red << 16) | (today.Green << 8) | today.Blue, 0xC10000);
    EXPECT_EQ((tomorrow.Red << 16) | (tomorrow.Green << 8) | tomorrow.Blue, 0x0000C1);
    EXPECT_EQ((plain.Red << 16) | (plain.Green << 8) | plain.Blue, 0);
}

TEST(AlertText, SecondsToMidnight) {
    EXPECT_EQ(SecondsToMidnight({2026, 12, 20, 23, 59, 59}), 1);
    EXPECT_EQ(SecondsToMidnight({2026, 12, 20, 0, 0, 0}), 86400);
    EXPECT_EQ(SecondsToMidnight({2026, 12, 20, 12, 30, 15}), 41385);
}

TEST(AlertText, HorizontalExtentIsEightyEightPercentRoundedDown) {
    EXPECT_EQ(HorizontalExtentFor(100), 88);
    EXPECT_EQ(HorizontalExtentFor(999), 879);
    EXPECT_EQ(HorizontalExtentFor(0), 0);
}

}  // namespace
