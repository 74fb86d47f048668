#pragma once
// The notifier's running copy of the notification settings. It is loaded once
// at start-up and afterwards changed only by the main program's control
// messages and the tray menu, never by re-reading the registry.

struct NotifyOptions {
    bool NotifyOnTop = true;
    int DaysInAdvance = 7;
    int HoursBetwixt = 2;
    int StartHour = 8;
    int StopHour = 20;
    bool Go24Hrs = true;
    bool ShowTrayIcon = true;
    bool OnceADay = false;
    int OnceADayHour = 12;
};
