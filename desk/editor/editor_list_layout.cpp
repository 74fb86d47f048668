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
    return static_cast<int>(product >= 0 ? (product + half) / kQuartersPerUnit
                                         : -((-product + half) / kQuartersPerUnit));
}

namespace {
// The least stop at or after `from` that lies at least `pixels` from the
// text's start.
int FirstStopAtLeast(int from, int pixels, int averageCharWidth) {
    int stop = from;
    while (TabStopPixels(stop, averageCharWidth) < pixels)
        ++stop;
    return stop;
}

// The last stop before `from` whose text of `width` pixels still ends
// within `area`; `from` itself when none before it does.
int LastStopFitting(int from, int width, int area, int averageCharWidth) {
    int stop = from;
    while (stop > 0 && TabStopPixels(stop, averageCharWidth) + width > area)
        --stop;
    return stop;
}
}  // namespace

std::array<int, 5> StopsWithRoomForMonths(const std::array<int, 5>& stops,
                                          const DateColumnWidths& widths) {
    const int average = widths.AverageChar;
    if (average <= 0) return stops;
    const int monthStart = TabStopPixels(stops[kMonthStop], average);
    const auto yearFits = [&](int year) {
        return TabStopPixels(year, average) + widths.WidestYear <= widths.TextArea;
    };
    std::array<int, 5> moved = stops;
    for (int gap = std::max(widths.Gap, widths.LeastGap); gap >= widths.LeastGap; --gap) {
        moved[kDayStop] =
            FirstStopAtLeast(stops[kDayStop], monthStart + widths.WidestMonth + gap, average);
        moved[kYearStop] = stops[kYearStop] + (moved[kDayStop] - stops[kDayStop]);
        if (yearFits(moved[kYearStop])) return moved;
    }
    const int dayEnd = TabStopPixels(moved[kDayStop], average) + widths.WidestDay + widths.LeastGap;
    const int closest = FirstStopAtLeast(moved[kDayStop] + 1, dayEnd, average);
    const int fitting =
        LastStopFitting(moved[kYearStop], widths.WidestYear, widths.TextArea, average);
    moved[kYearStop] = std::min(moved[kYearStop], std::max(closest, fitting));
    return moved;
}

int LabelTopBelowList(int labelTop, int listBottom) { return std::max(labelTop, listBottom); }
