#pragma once
// Every value kept under the per-user settings key, with the name it is stored
// under and the value that applies while it is missing or unreadable. Both
// programs read and write the key through these constants only.

#include <array>
#include <cstddef>
#include <cstdint>

// Under HKEY_CURRENT_USER. Written exactly so: lower-case "software".
inline constexpr char kSettingsKeyPath[] = "software\\Brindlemark Software\\Event 'Quillon";

// A value stored as REG_DWORD. Flags are stored as 0 or 1.
struct DwordSetting {
    const char* Name;
    std::uint32_t Default;
};

namespace setting {
// 1 = the events editor lists by name; any other value = by date.
inline constexpr DwordSetting kSortByName{"Sort By Name", 0};
// Nonzero = the main program starts the notifier on exit when none runs.
inline constexpr DwordSetting kRunNotifier{"Run Notifier", 1};
inline constexpr DwordSetting kDaysInAdvance{"Days In Advance", 7};
inline constexpr DwordSetting kHoursBetwixt{"Hours Betwixt", 2};
inline constexpr DwordSetting kStartHour{"Start Hour", 8};
inline constexpr DwordSetting kStopHour{"Stop Hour", 20};
// 1 = notify at any hour; 0 = only between "Start Hour" and "Stop Hour".
inline constexpr DwordSetting kGo24Hrs{"Go 24 Hrs", 1};
inline constexpr DwordSetting kNotifyOnTop{"Notify On Top", 1};
inline constexpr DwordSetting kShowTrayIcon{"Show Tray Icon", 1};
// 1 = check once a day at "Once A Day Hour"; 0 = every "Hours Betwixt" hours.
inline constexpr DwordSetting kOnceADay{"Once A Day", 0};
inline constexpr DwordSetting kOnceADayHour{"Once A Day Hour", 12};
// Seconds since 1970-01-01 00:00 UTC of the last completed check, unsigned.
inline constexpr DwordSetting kLastNotify{"Last Notify", 0};

inline constexpr std::array kAllDwordSettings{
    kSortByName, kRunNotifier, kDaysInAdvance, kHoursBetwixt, kStartHour,    kStopHour,
    kGo24Hrs,    kNotifyOnTop, kShowTrayIcon,  kOnceADay,     kOnceADayHour, kLastNotify,
};

// String (REG_SZ). Present = the first-run welcome has been shown; only
// presence counts, never the text. A value larger than the buffer the
// start-up reads it into counts as missing.
inline constexpr char kVersionName[] = "Version";
inline constexpr char kVersionText[] = "1.0";
inline constexpr std::size_t kVersionMaxBytes = 8;

// String: the events file's name, relative to the program directory.
inline constexpr char kEventsFilenameName[] = "Events Filename";
inline constexpr char kDefaultEventsFileName[] = "events.csv";
// Longer than MAX_PATH characters, its NUL included, it counts as missing.
inline constexpr std::size_t kEventsFilenameMaxChars = 260;

// String: the events editor's description list, each description followed by
// a comma. Read whatever its length.
inline constexpr char kEventDescriptionsName[] = "Event Descriptions";
}  // namespace setting
