#include "calendar.h"

#include <array>

namespace {
constexpr std::array<int, 13> kCommonYearRunningDays = {0,   31,  59,  90,  120, 151, 181,
                                                        212, 243, 273, 304, 334, 365};

// The year in which month/day next comes round: this year when its day is
// today or still ahead, else next year. Today is handed in, so that the date
// functions below read the clock once each and a call that straddles
// midnight still works on one consistent "today".
int NextOccurrenceYearAt(int month, int day, const LocalDateTime& now) {
    const int eventDay = DayOfYearIn(now.Year, month, day);
    return eventDay < DayOfYearIn(now.Year, now.Month, now.Day) ? now.Year + 1 : now.Year;
}
}  // namespace

int CurrentYear() { return LocalNow().Year; }
int CurrentMonth() { return LocalNow().Month; }
int CurrentDay() { return LocalNow().Day; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInFirstMonths(int n, int year) {
    if (n < 1 || n > 12) return 0;
    const int leapDay = (n >= 2 && IsLeapYear(year)) ? 1 : 0;
    return kCommonYearRunningDays[n] + leapDay;
}

int DayOfYearIn(int year, int month, int day) { return DaysInFirstMonths(month - 1, year) + day; }

bool IsInFuture(int month, int day, int year) { return IsAfter(month, day, year, LocalNow()); }

bool IsAfter(int month, int day, int year, const LocalDateTime& today) {
    if (year != today.Year) return year > today.Year;
    if (month != today.Month) return month > today.Month;
    return day > today.Day;
}

int DaysUntil(const Event& event) { return DaysUntilAt(event.Month, event.Day, LocalNow()); }

int DaysUntilAt(int month, int day, const LocalDateTime& today) {
    // Real calendar days, so a leap day between today and the event counts.
    return JulianDayNumber(month, day, NextOccurrenceYearAt(month, day, today)) -
           JulianDayNumber(today.Month, today.Day, today.Year);
}

int JulianDayNumber(int month, int day, int year) {
    // Fliegel and Van Flandern; every division truncates toward zero.
    const int a = (month - 14) / 12;
    return (1461 * (year + 4800 + a)) / 4 + (367 * (month - 2 - 12 * a)) / 12 -
           (3 * ((year + 4900 + a) / 100)) / 4 + day - 32075;
}

int DayOfWeek(int month, int day, int year) { return JulianDayNumber(month, day, year) % 7; }

CalendarTime AtHour(CalendarTime moment, int daysLater, int hour) {
    LocalDateTime day = ToLocal(moment);
    day.Day += daysLater;
    day.Hour = hour;
    day.Minute = 0;
    day.Second = 0;
    return FromLocal(day);
}

CalendarTime TodayAtHour(int hour) { return AtHour(CalendarNow(), 0, hour); }
