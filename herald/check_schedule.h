#pragma once
// When the notifier looks at the events next. Pure arithmetic on calendar
// times: the caller supplies now, the options and the last completed check.

#include "clock.h"
#include "notify_options.h"

// Whether a check at `t` is allowed: always around the clock, otherwise
// between the start and stop hours (both included) of t's own day.
bool IsWithinNotifyWindow(CalendarTime t, const NotifyOptions& options);

// Seconds from `now` until the next scheduled check; 0 means at once.
// `lastNotify` is the time of the last completed check, 0 for never; one
// later than now (the clock was set back) counts as no check. Several times a
// day, the period runs from the last check; once a day, each day's check is
// due at its hour, or at once when the hour passed without one.
CalendarTime NextCheckDelay(CalendarTime now, const NotifyOptions& options,
                            CalendarTime lastNotify);

// A timer takes at most this many milliseconds; longer delays are armed in
// steps of this size until the check falls due.
inline constexpr unsigned long kLongestTimerStepMs = 0x7FFFFFFF;

// Milliseconds to arm the timer with for a delay of `delaySeconds`.
unsigned long TimerStepMs(CalendarTime delaySeconds);
