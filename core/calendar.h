#pragma once
// Date arithmetic on the local Gregorian calendar. "Today" is always read
// through the clock seam (clock.h) at the moment of the call.

#include "clock.h"
#include "event.h"

int CurrentYear();
int CurrentMonth();
int CurrentDay();

bool IsLeapYear(int year);

// Days in months 1..n of year; 0 for n outside 1..12.
int DaysInFirstMonths(int n, int year);

// Day of the year of month/day in year's calendar; a day past its month's end
// runs on into the next month (31 April is 1 May).
int DayOfYearIn(int year, int month, int day);

// True when the date lies after today. NoYear is never in the future.
bool IsInFuture(int month, int day, int year);
// The same against a date already read from the clock, for callers that
// check many dates against one today.
bool IsAfter(int month, int day, int year, const LocalDateTime& today);

// Calendar days from today to the event's next occurrence (this year when its
// day is today or still ahead, else next year), 0 meaning today.
// A day past its month's end (29 February in a common year, 31 April) runs on
// into the next month.
int DaysUntil(const Event& event);
// The same for a month and day against a today already read from the clock,
// for callers that look at many dates.
int DaysUntilAt(int month, int day, const LocalDateTime& today);

int JulianDayNumber(int month, int day, int year);

// 0 Monday .. 6 Sunday.
int DayOfWeek(int month, int day, int year);

// Local hour:00:00 on the date `daysLater` days after the local date of
// `moment`. Each date gets its own daylight-saving state, so "tomorrow at 8"
// is 8 o'clock even across a change of the clocks. Hours outside 0..23 run
// into the neighbouring days (24 is the coming midnight).
CalendarTime AtHour(CalendarTime moment, int daysLater, int hour);

// Today's local date at hour:00:00.
CalendarTime TodayAtHour(int hour);
