#pragma once
// When the notifier looks at the events file next. Pure arithmetic on
// calendar times: the caller supplies now, the options and what it knows of
// the checks made so far.

#include <compare>
#include <optional>

#include "clock.h"
#include "notify_options.h"

// A local calendar date.
struct CalendarDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

CalendarDate LocalDateOf(CalendarTime t);

// What the notifier knows of the checks made so far.
struct CheckHistory {
    // When the last check was completed; 0 for never.
    CalendarTime LastCompleted = 0;
    // The latest day whose once-a-day check has been made.
    std::optional<CalendarDate> DayChecked;
};

// Once a day, a check completed on a date is that date's check, whatever the
// hour was or becomes: the user is not alerted twice on one day. A check that
// began on a later date than it was completed on (the clock was put back)
// counts for the later one.

// What a stored "Last Notify" adds to what the notifier knows itself. One up
// to a day ahead of the clock is a check that really happened before the
// clock was put back; one further ahead is a clock error and tells nothing.
CheckHistory WithLastNotify(CheckHistory known, CalendarTime lastNotify, CalendarTime now);

// The history after a check that began on `begunOn` was completed at `now`.
CheckHistory AfterCompletedCheck(CheckHistory known, CalendarDate begunOn, CalendarTime now);

// Whether a check at `t` is allowed: always around the clock, otherwise
// between the start and stop hours (both included) of t's own day.
bool IsWithinNotifyWindow(CalendarTime t, const NotifyOptions& options);

// Seconds from `now` until the next scheduled check; 0 means at once.
// Several times a day, the period runs from the last completed check (one
// later than now, the clock having been put back, counts as made now); once
// a day, each day's check is due at its hour, or at once when the hour passed
// without one, and never twice for one day.
CalendarTime NextCheckDelay(CalendarTime now, const NotifyOptions& options,
                            const CheckHistory& history);

// A timer takes at most this many milliseconds; longer delays are armed in
// steps of this size until the check falls due.
inline constexpr unsigned long kLongestTimerStepMs = 0x7FFFFFFF;

// Milliseconds to arm the timer with for a delay of `delaySeconds`.
unsigned long TimerStepMs(CalendarTime delaySeconds);
