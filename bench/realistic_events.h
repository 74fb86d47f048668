#pragma once
// Events as varied as a large real events file: first and last names of 3 to
// 12 letters made of syllables, a handful of descriptions, dates anywhere in
// the year (29 February too) and about 70 % with a year, none in the future.
// The same count gives the same events on every run.

#include <string>
#include <vector>

#include "event.h"

std::vector<Event> MakeRealisticEvents(int count);

// The same events for a classic reminder processor: one line
//   REM <Mon> <day> +7 MSG <first> <last>'s <description>
// each, which it shows from seven days ahead on, as the notifier's default
// window does.
std::string RemindLinesFor(const std::vector<Event>& events);
