/*
 * Computes where the events list's columns fall in pixels. TabStopPixels converts dialog units the
 * way the list does. StopsWithRoomForMonths moves the day stop, and the year stop with it, until
 * the widest month fits.
 */
#include "editor_list_layout.h"

#include <algorithm>
#include <cstdint>

namespace {
// The list's stops for the month, the day and the year.
constexpr std::size_t kMonthStop = 2;
constexpr std::size_t kDayStop = 3;
constexpr std::size_t kYearStop = 4;
constexpr int kQuartersPerUnit = 4;
}  // namespace

int TabStopPixels(int stop, int averageCharWidth) {
    // MulDiv(stop, averageCharWidth, 4): rounded half away from zero.
    const std::int64_t product = static_cast<std::int64_t>(stop) * averageCharWidth;
    const std::int64_t half = kQuartersPerUnit / 2;
    // E.g. stop 10, width 7: 70 gives (70 + 2) / 4 = 18, so 17.5 rounds up; -70 gives -18.
    return static_cast<int>(product >= 0 ? (product + half) / kQuartersPerUnit
                                         : -((-product + half) / kQuartersPerUnit));
}

std::array<int, 5> StopsWithRoomForMonths(const std::array<int, 5>& stops, int averageCharWidth,
                                          int widestMonthWidth, int gapWidth) {
    // At zero width every stop converts to zero pixels, so the loop below would never reach the
    // needed width.
    if (averageCharWidth <= 0) return stops;
    const int dayAtLeast =
        TabStopPixels(stops[kMonthStop], averageCharWidth) + widestMonthWidth + gapWidth;
    int day = stops[kDayStop];
    // E.g. month at 40 px, widest month 60, gap 4: day must reach 104 px; width 7 stops at 60
    // units, which is 105 px.
    while (TabStopPixels(day, averageCharWidth) < dayAtLeast)
        ++day;
    std::array<int, 5> moved = stops;
    moved[kDayStop] = day;
    // The year keeps its distance from the day.
    moved[kYearStop] += day - stops[kDayStop];
    return moved;
}

int LabelTopBelowList(int labelTop, int listBottom) { return std::max(labelTop, listBottom); }
