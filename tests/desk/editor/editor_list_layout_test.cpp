#include "editor_list_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace {
using Stops = std::array<int, 5>;
const Stops kWindowsStops = {60, 120, 204, 240, 252};

TEST(EditorListLayout, StopsBecomePixelsAsTheListConvertsThem) {
    struct Case {
        int stop;
        int averageCharWidth;
        int pixels;
    };
    const Case cases[] = {
        {0, 5, 0},     {4, 5, 5},     {1, 5, 1},     {2, 5, 3},  // 1.25 and 2.5: rounded half up
        {240, 5, 300}, {241, 6, 362}, {204, 6, 306}, {-2, 5, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TabStopPixels(c.stop, c.averageCharWidth), c.pixels)
            << c.stop << " units at " << c.averageCharWidth;
    }
}

// Windows' "MS Sans Serif" at 8 points: an average character of 6 pixels,
// "September" 51, "31," 15, a year 24, a space 3.
DateColumnWidths Widths(int widestMonth, int textArea = 1000, int averageChar = 6) {
    return {.AverageChar = averageChar,
            .WidestMonth = widestMonth,
            .WidestDay = 15,
            .WidestYear = 24,
            .Gap = averageChar,
            .LeastGap = 3,
            .TextArea = textArea};
}

// The month column runs from 306 to 360 pixels, the day's to 378.
TEST(EditorListLayout, TheDayMovesOnlyWhenTheWidestMonthDoesNotFit) {
    struct Case {
        const char* what;
        DateColumnWidths widths;
        Stops expected;
    };
    const Case cases[] = {
        {"fits with its gap", Widths(48), kWindowsStops},
        {"one pixel short", Widths(49), {60, 120, 204, 241, 253}},
        {"September, three pixels from its day", Widths(51), {60, 120, 204, 242, 254}},
        {"a font far wider than planned", Widths(100), {60, 120, 204, 275, 287}},
        {"an average width of 5 (the column from 255 to 300)",
         Widths(44, 1000, 5),
         {60, 120, 204, 243, 255}},
        {"no average width measured", Widths(100, 1000, 0), kWindowsStops},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int average = c.widths.AverageChar;
        const Stops stops = StopsWithRoomForMonths(kWindowsStops, c.widths);
        EXPECT_EQ(stops, c.expected);
        if (average > 0) {
            const int monthStart = TabStopPixels(stops[2], average);
            const int dayStart = TabStopPixels(stops[3], average);
            EXPECT_GE(dayStart, monthStart + c.widths.WidestMonth + c.widths.Gap);
            // The least move that makes room: one unit less would not do.
            if (stops[3] != kWindowsStops[3]) {
                EXPECT_LT(TabStopPixels(stops[3] - 1, average),
                          monthStart + c.widths.WidestMonth + c.widths.Gap);
            }
            // With room enough, the year keeps its distance from the day.
            EXPECT_EQ(stops[4] - stops[3], kWindowsStops[4] - kWindowsStops[3]);
        }
    }
}

// A list with a vertical scroll bar leaves less room: the month's gap
// narrows down to a space, then the year comes back towards its day rather
// than be cut off, but never onto the day.
TEST(EditorListLayout, TheYearStaysInsideTheListWhileTheDayKeepsRoom) {
    struct Case {
        const char* what;
        int textArea;
        Stops expected;
    };
    const Case cases[] = {
        {"the whole gap, the year ending at the edge", 405, {60, 120, 204, 242, 254}},
        {"a gap of 4 pixels", 404, {60, 120, 204, 241, 253}},
        {"a space, the template's stops", 402, {60, 120, 204, 240, 252}},
        {"no closer to the day than its widest and a space", 400, {60, 120, 204, 240, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DateColumnWidths widths = Widths(51, c.textArea);
        const Stops stops = StopsWithRoomForMonths(kWindowsStops, widths);
        EXPECT_EQ(stops, c.expected);
        const int dayStart = TabStopPixels(stops[3], 6);
        EXPECT_GE(dayStart, TabStopPixels(stops[2], 6) + widths.WidestMonth + widths.LeastGap);
        EXPECT_GE(TabStopPixels(stops[4], 6), dayStart + widths.WidestDay + widths.LeastGap);
    }
}

// The year comes back where the day is narrow enough to allow it.
TEST(EditorListLayout, AYearPastTheEdgeComesBackTowardsANarrowDay) {
    DateColumnWidths widths = Widths(40, 400);
    widths.WidestDay = 10;
    // Day at 360, its "31," and a space end at 373; the year at 250 (375)
    // ends at 399.
    EXPECT_EQ(StopsWithRoomForMonths(kWindowsStops, widths), (Stops{60, 120, 204, 240, 250}));
}

TEST(EditorListLayout, TheLabelUnderTheListNeverCoversItsBorder) {
    EXPECT_EQ(LabelTopBelowList(156, 158), 158);
    EXPECT_EQ(LabelTopBelowList(156, 156), 156);
    EXPECT_EQ(LabelTopBelowList(156, 150), 156);
}
}  // namespace
