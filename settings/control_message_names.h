#pragma once
// Names of the registered window messages by which the main program commands
// the notifier. Registering a name gives the same number in every process, so
// both programs register these and compare numbers. The order of this list is
// the order of registration.

#include <array>

inline constexpr char kOnTopMessageName[] = "bdayquillon_ontop";
inline constexpr char kDaysInAdvanceMessageName[] = "bdayquillon_daysinadv";
inline constexpr char kNotifyNowMessageName[] = "bdayquillon_notifynow";
inline constexpr char kSetNewTimerMessageName[] = "bdayquillon_setnewtimer";
inline constexpr char kKillNotifierMessageName[] = "bdayquillon_matarnotifier";
inline constexpr char kStartHourMessageName[] = "bdayquillon_starthour";
inline constexpr char kStopHourMessageName[] = "bdayquillon_stophour";
inline constexpr char kGo24HrsMessageName[] = "bdayquillon_go24hrs";
inline constexpr char kHoursBetwixtMessageName[] = "bdayquillon_hoursbtwxt";
inline constexpr char kTrayIconMessageName[] = "bdayquillon_trayicon";

inline constexpr std::array<const char*, 10> kControlMessageNames{
    kOnTopMessageName,       kDaysInAdvanceMessageName, kNotifyNowMessageName,
    kSetNewTimerMessageName, kKillNotifierMessageName,  kStartHourMessageName,
    kStopHourMessageName,    kGo24HrsMessageName,       kHoursBetwixtMessageName,
    kTrayIconMessageName,
};

// The main program's own message: the events editor sends it to itself after
// each add or delete to refill its list. The notifier does not know it.
inline constexpr char kForceResortMessageName[] = "bdayquillon_forcederesort";
