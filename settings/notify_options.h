#pragma once
// The nine notification options. The notifier keeps a running copy, loaded
// once at start-up and afterwards changed only by the main program's control
// messages and the tray menu, never by re-reading the registry.

#include "settings_table.h"

struct NotifyOptions {
    bool NotifyOnTop = setting::kNotifyOnTop.Default != 0;
    int DaysInAdvance = static_cast<int>(setting::kDaysInAdvance.Default);
    int HoursBetwixt = static_cast<int>(setting::kHoursBetwixt.Default);
    int StartHour = static_cast<int>(setting::kStartHour.Default);
    int StopHour = static_cast<int>(setting::kStopHour.Default);
    bool Go24Hrs = setting::kGo24Hrs.Default != 0;
    bool ShowTrayIcon = setting::kShowTrayIcon.Default != 0;
    bool OnceADay = setting::kOnceADay.Default != 0;
    int OnceADayHour = static_cast<int>(setting::kOnceADayHour.Default);
};
