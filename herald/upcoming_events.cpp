#include "upcoming_events.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <utility>

#include "calendar.h"
#include "event_file.h"

namespace {
// Indexed by DayOfWeek: 0 is Monday.
constexpr std::array<const char*, 7> kWeekdayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};

constexpr char kUnreadableFileText[] = "Could not read the events file";

struct Upcoming {
    int Days;
    std::size_t Found;  // in the events found; sorting moves only these
};
}  // namespace

std::string FormatOrdinal(int n) {
    const long long magnitude = std::llabs(static_cast<long long>(n));
    const char* suffix = "th";
    if (magnitude % 100 < 11 || magnitude % 100 > 13) {
        switch (magnitude % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string FormatAlertLine(const Event& event, int days) {
    std::string line = event.FirstName + " " + event.LastName + "'s ";
    if (event.Year != NoYear) line += FormatOrdinal(CurrentYear() - event.Year) + " ";
    line += event.Description;
    if (days == 0) return line + " is TODAY!";
    if (days == 1) return line + " is tomorrow!";
    const int weekday = DayOfWeek(event.Month, event.Day, NextOccurrenceYear(event));
    return line + " is in " + std::to_string(days) + " days (on " + kWeekdayNames[weekday] + ", " +
           std::to_string(event.Month) + "/" + std::to_string(event.Day) + ").";
}

std::vector<std::string> UpcomingLines(const EventDatabase& events, unsigned daysInAdvance) {
    const unsigned count = static_cast<unsigned>(events.Count());
    if (count == 0) return {};

    // From today's place in the date order on, wrapping round to the events
    // that next come round next year. The day counts grow along the way,
    // except within one day of the year: when next year is a leap year,
    // 29 February and 1 March share a day of this year but lie a day apart,
    // in either order. So the walk ends only after the whole day of the year
    // of the first event found beyond the window.
    unsigned start = events.FirstOnOrAfterDay(TodayDayOfYear());
    if (start == count) start = 0;
    std::vector<Event> found;
    std::vector<Upcoming> upcoming;
    std::optional<int> dayBeyondWindow;
    for (unsigned step = 0; step < count; ++step) {
        Event event = events.At((start + step) % count, false);
        const int dayOfYear = event.DayOfYear();
        if (dayBeyondWindow && dayOfYear != *dayBeyondWindow) break;
        int days = 0;
        if (IsUpcoming(event, daysInAdvance, days)) {
            upcoming.push_back({days, found.size()});
            found.push_back(std::move(event));
        } else if (!dayBeyondWindow) {
            dayBeyondWindow = dayOfYear;
        }
    }
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const Upcoming& a, const Upcoming& b) { return a.Days < b.Days; });

    std::vector<std::string> lines;
    lines.reserve(upcoming.size());
    for (const Upcoming& u : upcoming)
        lines.push_back(FormatAlertLine(found[u.Found], u.Days));
    return lines;
}

LoadedEvents LoadEvents(const std::string& path) {
    LoadedEvents loaded;
    try {
        loaded.Events.emplace(path);
    } catch (const EventFileError& error) {
        loaded.Failure = error.what();
    } catch (const std::exception& error) {
        // Out of memory, say, for a file far larger than any list of events.
        loaded.Events.reset();
        loaded.Failure = std::string(kUnreadableFileText) + "\r\n" + path + "\r\n" + error.what();
    }
    return loaded;
}

UpcomingEvents UpcomingEventsIn(const LoadedEvents& loaded, unsigned daysInAdvance) {
    if (!loaded.Events) return {{}, loaded.Failure, false};
    return {UpcomingLines(*loaded.Events, daysInAdvance), {}, false};
}
