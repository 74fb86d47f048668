#pragma once
// What the alert window shows, decided without Windows: its caption, the
// colour of each line, when it refreshes itself and how far it scrolls.

#include <cstddef>
#include <string>
#include <string_view>

#include "clock.h"

// "1 event approaching!", "3 events approaching!".
std::string AlertCaption(std::size_t lineCount);

enum class LineEmphasis { Today, Tomorrow, Plain };

// Lines that mention TODAY stand out most, then those that mention tomorrow,
// wherever in the line the word appears.
LineEmphasis EmphasisOf(std::string_view line);

struct Rgb {
    unsigned char Red, Green, Blue;
};
Rgb ColourOf(LineEmphasis emphasis);

// Seconds from `now` to the first moment of the coming local date: 1 at
// 23:59:59, 86400 at 00:00:00 on an ordinary day. Counted on the calendar,
// not the wall clock, so a day the clocks change is an hour longer or
// shorter, and where they change at midnight the day begins at 01:00.
CalendarTime SecondsToMidnight(CalendarTime now);

// The list's scrollable width for a line `lineWidth` pixels wide, measured in
// the list's own font: 88 percent of it, rounded down.
int HorizontalExtentFor(int lineWidth);
