#pragma once
// Dates relative to the real today, for events files that the programs under
// test read with their own clock.

#include <string>

struct CalendarDate {
    int Year;
    int Month;
    int Day;
    int DayOfWeek;  // 0 Sunday .. 6 Saturday
};

// Today moved by `days` (negative for the past), from the system clock.
CalendarDate DaysFromToday(int days);

// "Monday" .. "Sunday".
std::string WeekdayName(const CalendarDate& date);

// One events file record line, without its line end.
std::string EventRecord(const std::string& first, const std::string& last,
                        const std::string& description, const CalendarDate& date, int year);
