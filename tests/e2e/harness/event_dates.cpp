/*
 * Builds event dates relative to the local today and writes them as events-file records.
 * DaysFromToday moves today's noon by whole days in FILETIME ticks and converts back, so month
 * lengths, leap years and the weekday come from the system's own calendar. WeekdayName and
 * EventRecord then render such a date.
 */
#include "event_dates.h"

#include <windows.h>

#include <array>

namespace {
// 100-nanosecond FILETIME ticks in one day: 86,400 seconds times ten million.
constexpr ULONGLONG kFileTimeTicksPerDay = 24ULL * 60 * 60 * 10'000'000;
}

CalendarDate DaysFromToday(int days) {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    today.wHour = 12;  // noon: no change of the clocks can move the date
    today.wMinute = today.wSecond = today.wMilliseconds = 0;
    FILETIME asFileTime{};
    SystemTimeToFileTime(&today, &asFileTime);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = asFileTime.dwLowDateTime;
    ticks.HighPart = asFileTime.dwHighDateTime;
    // A negative count converts to unsigned and the addition wraps, which subtracts: -1 day takes
    // 864,000,000,000 ticks off.
    ticks.QuadPart += static_cast<LONGLONG>(days) * static_cast<LONGLONG>(kFileTimeTicksPerDay);
    asFileTime.dwLowDateTime = ticks.LowPart;
    asFileTime.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME moved{};
    FileTimeToSystemTime(&asFileTime, &moved);
    return {moved.wYear, moved.wMonth, moved.wDay, moved.wDayOfWeek};
}

std::string WeekdayName(const CalendarDate& date) {
    static constexpr std::array<const char*, 7> kNames = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // DayOfWeek must be 0 to 6, as FileTimeToSystemTime fills it.
    return kNames[static_cast<std::size_t>(date.DayOfWeek)];
}

std::string EventRecord(const std::string& first, const std::string& last,
                        const std::string& description, const CalendarDate& date, int year) {
    // For example Ann, Lee, Birthday, a date of 3/7 and year 1970 give Ann,Lee,Birthday,3,7,1970;
    // the year comes from the argument, not from the date.
    return first + "," + last + "," + description + "," + std::to_string(date.Month) + "," +
           std::to_string(date.Day) + "," + std::to_string(year);
}
