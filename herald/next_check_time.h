#pragma once
// When the notifier looks at the events file next. Pure arithmetic on
// calendar times: the caller supplies now, the options and what it knows of
// the checks made so far.

#include <compare>
#include <optional>
#include <vector>

#include "clock.h"
#include "notify_options.h"

// A local calendar date.
struct CalendarDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// What the notifier knows of the checks made so far.
struct CheckHistory {
    // When the last check was completed; 0 for never.
    CalendarTime LastCompleted = 0;
    // The latest days whose once-a-day check has been made, oldest first. A
    // few are kept, so that a date set wrongly ahead and then corrected
    // forgets only the days it invented.
    std::vector<CalendarDate> DaysChecked;
};

// Once a day, a check is the check of the day it began on, when that day's
// hour had come (on the wall clock, or less than five minutes ahead); else of
// the day it was completed on, when that day's hour had come by then (its
// alert was left open over the hour); else of no day: a check the user asked
// for in the morning, or an alert refreshed at midnight and closed before
// the hour, does not stand for the check at the hour. Each is judged by the
// hour of its moment, so an hour moved while the alert was open does not
// undo the day's check.

// t's date, if the once-a-day hour of that date has come at t.
std::optional<CalendarDate> DayWhoseHourHasCome(CalendarTime t, const NotifyOptions& options);

// The history after a check that began for `begunFor` (the day whose hour
// had come when it began, if any) was completed at `completed`.
CheckHistory AfterCompletedCheck(CheckHistory known, std::optional<CalendarDate> begunFor,
                                 CalendarTime completed, const NotifyOptions& options);

// The history as the clock now reads: a last check later than now was
// completed before the clock was put back and counts as completed now; one
// more than a day ahead, and days checked more than a day after today, were
// recorded under a clock that was wrong and tell nothing.
CheckHistory AsSeenAt(CheckHistory known, CalendarTime now);

// What a "Last Notify" stored by an earlier run adds. Its hour may have been
// another, so the date it was stored on counts as checked: the user is not
// alerted twice on one day. One up to a day ahead of the clock is a check
// made before the clock was put back; one further ahead tells nothing.
CheckHistory WithLastNotify(CheckHistory known, CalendarTime lastNotify, CalendarTime now);

// Seconds from `now` until the next scheduled check; 0 means at once.
// Checks are allowed at any hour around the clock, otherwise between the
// start and stop hours (both included) of their own day. Several times a day, the period runs from
// the last completed check (one later than now, the clock having been put back, counts as made
// now); once a day, each day's check is due at its hour, or at once when the hour passed without
// one, and never twice for one day.
CalendarTime NextCheckDelay(CalendarTime now, const NotifyOptions& options,
                            const CheckHistory& history);

// A timer takes at most this many milliseconds; longer delays are armed in
// steps of this size until the check falls due.
inline constexpr unsigned long kLongestTimerStepMs = 0x7FFFFFFF;

// Milliseconds to arm the timer with for a delay of `delaySeconds`.
unsigned long TimerStepMs(CalendarTime delaySeconds);
