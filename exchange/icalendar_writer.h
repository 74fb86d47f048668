#pragma once
// Events as a calendar file (iCalendar, RFC 5545) that phones and calendar
// programs import: UTF-8, CR LF, lines folded at 75 octets, one all-day
// yearly event per event, reminded "Days In Advance" days before.
//
// Each event recurs on the days this program's notifier counts as its day:
// the day of the year its month and day make in each year's own calendar. So
// 29 February recurs on 29 February in leap years and on 1 March in the
// others (BYYEARDAY=60), and a day past its month's end that the events file
// may hold (31 April) on the first of the next month.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "code_page.h"
#include "event.h"
#include "event_view.h"

struct YearMonthDay {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    friend bool operator==(const YearMonthDay&, const YearMonthDay&) = default;
};

// An event's yearly rule: its first occurrence, and the day of the year it
// keeps when that is not simply its month and day.
struct YearlyRecurrence {
    YearMonthDay Start;
    int ByYearDay = 0;  // 0: none
    friend bool operator==(const YearlyRecurrence&, const YearlyRecurrence&) = default;
};

// From the event's own year, or from `currentYear` when it has none (nor a
// year before 1).
YearlyRecurrence RecurrenceOf(const Event& event, int currentYear);

// The same event gives the same identifier on every export, from every
// computer; events that differ in any field give different ones.
std::string EventUid(const Event& event);

// "Ann Lee's Birthday", as the notifier's alert names the event.
std::string EventSummary(const Event& event);

struct CalendarExportInput {
    const std::vector<Event>& Events;
    unsigned DaysInAdvance = 0;
    CalendarTime Now = 0;  // written as each event's time stamp
    int CurrentYear = 0;
    const CodePage& Texts;  // the events' text to UTF-8
};

std::string ICalendarText(const CalendarExportInput& input);

// How each event is written, whatever holds the events.
struct CalendarStyle {
    unsigned DaysInAdvance = 0;
    CalendarTime Now = 0;
    int CurrentYear = 0;
    const CodePage& Texts;
};

// The calendar of the `count` events that `eventAt` gives (0 .. count-1;
// each view need hold only until the next is asked for),
// handed to `out` some 64 KiB at a time, so that it need never be held
// whole; the pieces joined are ICalendarText's bytes.
void WriteICalendar(int count, const std::function<EventView(int index)>& eventAt,
                    const CalendarStyle& style,
                    const std::function<void(std::string_view piece)>& out);
