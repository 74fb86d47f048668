/*
 * Checks the editor list's column arithmetic: tab stops become pixels for a font's average
 * character width, the day and year stops move right only as far as the widest month name plus a
 * gap needs, and the label under the list is placed.
 */
#include "editor_list_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace {
using Stops = std::array<int, 5>;
// Base stops in list units; indices 2 and 3 are where the month and day columns start, as the
// pixel checks below read them.
const Stops kWindowsStops = {60, 120, 204, 240, 252};

TEST(EditorListLayout, StopsBecomePixelsAsTheListConvertsThem) {
    struct Case {
        int stop;
        int averageCharWidth;
        int pixels;
    };
    // Pixels are the stop times the width, divided by four: 241 at 6 is 361.5, giving 362, and -2
    // at 5 is -2.5, giving -3.
    const Case cases[] = {
        {0, 5, 0},     {4, 5, 5},     {1, 5, 1},     {2, 5, 3},  // 1.25 and 2.5: rounded half up
        {240, 5, 300}, {241, 6, 362}, {204, 6, 306}, {-2, 5, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TabStopPixels(c.stop, c.averageCharWidth), c.pixels)
            << c.stop << " units at " << c.averageCharWidth;
    }
}

TEST(EditorListLayout, TheDayMovesOnlyWhenTheWidestMonthDoesNotFit) {
    struct Case {
        const char* what;
        int averageCharWidth;
        int widestMonth;
        int gap;
        Stops expected;
    };
    // The day must start at monthStart plus widest plus gap: for "one pixel short", 255 + 46 is
    // 301, and stop 241 gives 301.25, rounded to 301, so the day moves by one unit and the year
    // stop follows by the same one.
    const Case cases[] = {
        // The month column is 45 pixels at an average width of 5 (255 to 300).
        {"fits with its gap", 5, 40, 5, kWindowsStops},
        {"fits exactly", 5, 44, 1, kWindowsStops},
        {"one pixel short", 5, 45, 1, {60, 120, 204, 241, 253}},
        {"September, about a pixel from its day", 5, 44, 5, {60, 120, 204, 243, 255}},
        {"wider font, rounding up the half pixel", 6, 50, 6, {60, 120, 204, 241, 253}},
        {"a font far wider than planned", 5, 100, 5, {60, 120, 204, 288, 300}},
        {"no average width measured", 0, 100, 5, kWindowsStops},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Stops stops =
            StopsWithRoomForMonths(kWindowsStops, c.averageCharWidth, c.widestMonth, c.gap);
        EXPECT_EQ(stops, c.expected);
        // With no measured width the stops come back unchanged, so the pixel checks are skipped.
        if (c.averageCharWidth > 0) {
            const int monthStart = TabStopPixels(stops[2], c.averageCharWidth);
            const int dayStart = TabStopPixels(stops[3], c.averageCharWidth);
            EXPECT_GE(dayStart, monthStart + c.widestMonth + c.gap);
            // The least move that makes room: one unit less would not do.
            if (stops[3] != kWindowsStops[3]) {
                // In the September case, 242 units give 302.5, rounded to 303, one pixel short of
                // the 304 needed, so 243 is the least stop that fits.
                EXPECT_LT(TabStopPixels(stops[3] - 1, c.averageCharWidth),
                          monthStart + c.widestMonth + c.gap);
            }
            // The year keeps its distance from the day.
            EXPECT_EQ(stops[4] - stops[3], kWindowsStops[4] - kWindowsStops[3]);
        }
    }
}

TEST(EditorListLayout, TheLabelUnderTheListNeverCoversItsBorder) {
    // In each case shown, the label's top is the larger of the two arguments.
    EXPECT_EQ(LabelTopBelowList(156, 158), 158);
    EXPECT_EQ(LabelTopBelowList(156, 156), 156);
    EXPECT_EQ(LabelTopBelowList(156, 150), 156);
}
}  // namespace
