#pragma once
// The notifier's sentences: one per event that comes round within the next
// days, such as
//   Ann Lee's 30th Birthday is in 5 days (on Friday, 12/25).
// in the order of the days remaining. Everything here works on today's date
// as the clock seam reports it.

#include <string>
#include <vector>

#include "clock.h"
#include "event.h"

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st ... 101st, 111th.
std::string FormatOrdinal(int n);

// The sentence for one event that is `days` days away (0 today, 1 tomorrow).
std::string FormatAlertLine(const Event& event, int days);

// The same against a today already read from the clock, for a caller that
// writes many sentences.
std::string FormatAlertLine(const Event& event, int days, const LocalDateTime& today);

// An event that comes round within the window, `Days` days from today.
struct UpcomingEvent {
    Event Due;
    int Days = 0;
};

// The events file as read for one check: the events that come round within
// the window, each once (as the database holds it), nearest first and those of
// the same day in date order; or why they could not be read (the reader's
// message for a bad record).
struct LoadedEvents {
    std::vector<UpcomingEvent> Upcoming;
    std::string Failure;
};

// Reads the events file record by record, keeping only the events at most
// `daysInAdvance` days away; any failure comes back as its message, not
// thrown, so a check cannot end the notifier. Every record is read and
// checked as the database would, so a bad record anywhere is reported.
LoadedEvents LoadUpcomingEvents(const std::string& path, unsigned daysInAdvance);

// What one check found.
struct UpcomingEvents {
    std::vector<std::string> Lines;
    // Why the events file could not be read; Lines is then empty.
    std::string Failure;
    // The file-access lock was not had in time: nothing was read.
    bool FileBusy = false;
};

// One sentence for each event loaded.
UpcomingEvents UpcomingEventsIn(const LoadedEvents& loaded);
