#include "upcoming_events.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <numeric>
#include <utility>

#include "calendar.h"
#include "event_file.h"
#include "event_order.h"
#include "event_record_stream.h"
#include "event_view.h"

namespace {
// Indexed by DayOfWeek: 0 is Monday.
constexpr std::array<const char*, 7> kWeekdayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};

constexpr char kUnreadableFileText[] = "Could not read the events file";

// An event near the window, with what orders it.
struct Found {
    int DayOfYear;  // in today's year, as the database orders events
    int Days;
    Event Due;
};

// The database's date order.
bool DateLess(const Found& a, const Found& b) {
    return DateOrderLess(a.DayOfYear, EventView::Of(a.Due), b.DayOfYear, EventView::Of(b.Due));
}

// Days from today to each month's days, worked out once for a whole file.
class DaysAhead {
public:
    explicit DaysAhead(const LocalDateTime& today) : today_(today) {
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 31; ++day)
                days_[month][day] = DaysUntilAt(month, day, today);
    }
    int To(int month, int day) const {
        const bool inTable = month >= 1 && month <= 12 && day >= 1 && day <= 31;
        return inTable ? days_[month][day] : DaysUntilAt(month, day, today_);
    }

private:
    LocalDateTime today_;
    std::array<std::array<int, 32>, 13> days_{};
};

// Every record is read, so that a bad one anywhere is refused, but only the
// events near the window are made. Those the database would hold as one
// (equal in all its keys) are kept once, the first in the file; then they
// are put nearest first, the same day's in date order, as the database's
// date order walked from today gives them.
//
// Equal events share a day of this year, but not always a date: 29 February
// and 1 March of a common year come round a day apart in a leap year, as do
// 30 February and 1 March of a leap year in a common one. So the one the
// database keeps may lie a day beyond the window while the other lies in it;
// events a day beyond the window are read too, and set aside only after the
// equal ones have been told apart.
std::vector<UpcomingEvent> ReadUpcomingEvents(const std::string& path, unsigned daysInAdvance) {
    const LocalDateTime today = LocalNow();
    const DaysAhead daysAhead(today);
    // Day counts run from 0 to 366; a window may be as long as an unsigned.
    const auto beyond = [&](int days, unsigned margin) {
        return static_cast<std::uint64_t>(days) > std::uint64_t{daysInAdvance} + margin;
    };
    std::vector<Found> found;
    EventRecordStream records(path);
    EventView record;
    while (records.Next(record)) {
        const int days = daysAhead.To(record.Month, record.Day);
        if (!beyond(days, 1)) {
            found.push_back(
                {DayOfYearIn(today.Year, record.Month, record.Day), days, record.ToEvent()});
        }
    }
    // The events stay where they are; their places are sorted.
    std::vector<std::uint32_t> order(found.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto dateLess = [&](std::uint32_t a, std::uint32_t b) {
        return DateLess(found[a], found[b]);
    };
    // A file the database wrote is in date order already.
    if (!std::is_sorted(order.begin(), order.end(), dateLess))
        std::stable_sort(order.begin(), order.end(), dateLess);
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::uint32_t a, std::uint32_t b) { return !dateLess(a, b); }),
                order.end());
    std::erase_if(order, [&](std::uint32_t at) { return beyond(found[at].Days, 0); });
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return found[a].Days < found[b].Days;
    });

    std::vector<UpcomingEvent> upcoming;
    upcoming.reserve(order.size());
    for (std::uint32_t at : order)
        upcoming.push_back({std::move(found[at].Due), found[at].Days});
    return upcoming;
}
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
    return FormatAlertLine(event, days, LocalNow());
}

std::string FormatAlertLine(const Event& event, int days, const LocalDateTime& today) {
    // Appended piece by piece into one string: a check may write a sentence
    // for every event of the file.
    std::string line;
    line.reserve(event.FirstName.size() + event.LastName.size() + event.Description.size() + 48);
    line.append(event.FirstName).append(" ").append(event.LastName).append("'s ");
    if (event.Year != NoYear) line.append(FormatOrdinal(today.Year - event.Year)).append(" ");
    line.append(event.Description);
    if (days == 0) {
        line.append(" is TODAY!");
    } else if (days == 1) {
        line.append(" is tomorrow!");
    } else {
        const int weekday = (JulianDayNumber(today.Month, today.Day, today.Year) + days) % 7;
        line.append(" is in ")
            .append(std::to_string(days))
            .append(" days (on ")
            .append(kWeekdayNames[weekday])
            .append(", ")
            .append(std::to_string(event.Month))
            .append("/")
            .append(std::to_string(event.Day))
            .append(").");
    }
    return line;
}

LoadedEvents LoadUpcomingEvents(const std::string& path, unsigned daysInAdvance) {
    LoadedEvents loaded;
    try {
        loaded.Upcoming = ReadUpcomingEvents(path, daysInAdvance);
    } catch (const EventFileError& error) {
        loaded.Failure = error.what();
    } catch (const std::exception& error) {
        // Out of memory, say, for a window of a year over a file far larger
        // than any list of events.
        loaded.Failure = std::string(kUnreadableFileText) + "\r\n" + path + "\r\n" + error.what();
    }
    return loaded;
}

UpcomingEvents UpcomingEventsIn(const LoadedEvents& loaded) {
    if (!loaded.Failure.empty()) return {{}, loaded.Failure, false};
    const LocalDateTime today = LocalNow();
    std::vector<std::string> lines;
    lines.reserve(loaded.Upcoming.size());
    for (const UpcomingEvent& upcoming : loaded.Upcoming)
        lines.push_back(FormatAlertLine(upcoming.Due, upcoming.Days, today));
    return {std::move(lines), {}, false};
}
