#pragma once
// The nine notification options, as the settings store holds them. Both
// programs read them with one function (ReadNotifyOptions, settings_store.h):
// the options dialog shows, compares and writes back these values as they
// are; the notifier keeps a running copy, changed afterwards only by the main
// program's control messages and the tray menu, and takes a flag as on for
// any nonzero value and a number as signed.

#include <cstdint>

#include "settings_table.h"

struct NotifyOptions {
    std::uint32_t NotifyOnTop = setting::kNotifyOnTop.Default;
    std::uint32_t DaysInAdvance = setting::kDaysInAdvance.Default;
    std::uint32_t HoursBetwixt = setting::kHoursBetwixt.Default;
    std::uint32_t StartHour = setting::kStartHour.Default;
    std::uint32_t StopHour = setting::kStopHour.Default;  // 24-hour clock
    std::uint32_t Go24Hrs = setting::kGo24Hrs.Default;
    std::uint32_t ShowTrayIcon = setting::kShowTrayIcon.Default;
    std::uint32_t OnceADay = setting::kOnceADay.Default;
    std::uint32_t OnceADayHour = setting::kOnceADayHour.Default;

    friend bool operator==(const NotifyOptions&, const NotifyOptions&) = default;
};
