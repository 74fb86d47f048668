#pragma once
// Where the events list's date column puts the day and the year, without
// Windows: the month names are measured in the list's own font, which may be
// wider than the columns were laid out for.

#include <array>

// The list's tab stops in dialog units, as the list converts them: a stop of
// s units lies s * averageCharWidth / 4 pixels from the text's start
// (rounded as MulDiv rounds).
int TabStopPixels(int stop, int averageCharWidth);

// Pixel widths in the list's font, and the width the rows have to be read
// in (the list's inside, less a vertical scroll bar).
struct DateColumnWidths {
    int AverageChar = 0;  // not positive: the stops stay as they are
    int WidestMonth = 0;  // "January" .. "December"
    int WidestDay = 0;    // "1," .. "31,"
    int WidestYear = 0;   // four digits
    int Gap = 0;          // wanted after the month: an average character
    int LeastGap = 0;     // the least gap that still reads: a space
    int TextArea = 0;
};

// `stops` (ListTabStops) with the day's stop moved right just far enough
// that the widest month name and a gap fit before the day, the year's stop
// keeping its distance from the day's; unchanged where they fit already.
// The gap is `Gap` where the year still fits the text area then, else the
// widest that lets it fit, down to `LeastGap`. Should the year not fit even
// so, it comes back towards its day, no closer than the widest day and the
// least gap allow: a year cut off is worse than a closer one.
std::array<int, 5> StopsWithRoomForMonths(const std::array<int, 5>& stops,
                                          const DateColumnWidths& widths);

// The top of the label under the list, in pixels of the dialog: where the
// template puts it, or just below the list's bottom edge when the two would
// overlap, so that the label never paints over the list's border.
int LabelTopBelowList(int labelTop, int listBottom);
