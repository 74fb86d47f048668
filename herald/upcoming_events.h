#pragma once
// The notifier's sentences: one per event that comes round within the next
// days, such as
//   Ann Lee's 30th Birthday is in 5 days (on Friday, 12/25).
// in the order of the days remaining. Everything here works on today's date
// as the clock seam reports it, and on events already read into memory.

#include <optional>
#include <string>
#include <vector>

#include "event_database.h"

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st ... 101st, 111th.
std::string FormatOrdinal(int n);

// The sentence for one event that is `days` days away (0 today, 1 tomorrow).
std::string FormatAlertLine(const Event& event, int days);

// A sentence for every event at most `daysInAdvance` days away, each event
// once, nearest first; events of the same day in date order.
std::vector<std::string> UpcomingLines(const EventDatabase& events, unsigned daysInAdvance);

// The events file as read for one check: the events, or why they could not
// be read (the reader's message for a bad record).
struct LoadedEvents {
    std::optional<EventDatabase> Events;
    std::string Failure;
};

// Reads the events file; any failure comes back as its message, not thrown,
// so a check cannot end the notifier.
LoadedEvents LoadEvents(const std::string& path);

// What one check found.
struct UpcomingEvents {
    std::vector<std::string> Lines;
    // Why the events file could not be read; Lines is then empty.
    std::string Failure;
    // The file-access lock was not had in time: nothing was read.
    bool FileBusy = false;
};

UpcomingEvents UpcomingEventsIn(const LoadedEvents& loaded, unsigned daysInAdvance);
