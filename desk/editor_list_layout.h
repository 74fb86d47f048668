#pragma once
// Where the events list's date column puts the day and the year, without
// Windows: the month names are measured in the list's own font, which may be
// wider than the columns were laid out for.

#include <array>

// The list's tab stops in dialog units, as the list converts them: a stop of
// s units lies s * averageCharWidth / 4 pixels from the text's start
// (rounded as MulDiv rounds).
int TabStopPixels(int stop, int averageCharWidth);

// `stops` (ListTabStops) with the day's stop, and the year's with it, moved
// right just far enough that the widest month name and `gapWidth` pixels fit
// before the day; unchanged where they fit already. Widths in pixels of the
// list's font, whose average character width is `averageCharWidth` (not
// positive: the stops are returned as they are).
std::array<int, 5> StopsWithRoomForMonths(const std::array<int, 5>& stops, int averageCharWidth,
                                          int widestMonthWidth, int gapWidth);

// The top of the label under the list, in pixels of the dialog: where the
// template puts it, or just below the list's bottom edge when the two would
// overlap, so that the label never paints over the list's border.
int LabelTopBelowList(int labelTop, int listBottom);
