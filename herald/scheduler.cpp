/*
 * Binds one CheckScheduler to the notifier's Windows pieces through a host kept as a
 * function-local static: the check timer on the hidden window, whose firing second is stored as a
 * window property, the alert window, the later failure report, "Last Notify" in the settings and
 * the process priority. Timer and alert callbacks carry no context, so each reaches the one
 * scheduler through Scheduler(). LoadNotifyOptions reads the settings into options.
 * AfterClockChange refreshes the time zone and the alert's midnight refresh before the scheduler
 * catches up.
 */
#include "scheduler.h"

#include <windows.h>

#include <cstdint>

#include "alert_window.h"
#include "check_failure_report.h"
#include "check_timer_mark.h"
#include "collect_upcoming_events.h"
#include "notifier_state.h"
#include "settings_store.h"

namespace {
// One fixed id, so a new SetTimer replaces any pending check timer rather than adding a second.
constexpr UINT_PTR kCheckTimer = 1;

bool IsOn(std::uint32_t flag) { return flag != 0; }
// Settings are stored as 32-bit values; a stored 0xFFFFFFFF comes out as -1.
int AsNumber(std::uint32_t value) { return static_cast<int>(value); }

// A timer procedure gets no user data, so the tick goes back through the shared scheduler.
void CALLBACK OnCheckTimer(HWND, UINT, UINT_PTR, DWORD) { Scheduler().OnCheckTimer(); }
void OnAlertClosed() { Scheduler().AlertClosed(); }
void OnMidnight() { Scheduler().RefreshAfterMidnight(); }

void MarkCheckTimerFiresAt(CalendarTime when) {
    // Only the low 32 bits of the time are kept, stored as the property's handle value; readers
    // get seconds, not a handle.
    const auto seconds = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(when));
    SetPropA(Notifier().HiddenWindow, kCheckTimerFiresAtProperty,
             reinterpret_cast<HANDLE>(seconds));
}

class NotifierHost final : public SchedulerHost {
public:
    void SetCheckTimer(unsigned long ms) override {
        SetTimer(Notifier().HiddenWindow, kCheckTimer, ms, OnCheckTimer);
        // Whole seconds, rounded down: 90500 ms marks the timer as firing 90 seconds from now.
        MarkCheckTimerFiresAt(CalendarNow() + static_cast<CalendarTime>(ms / 1000));
    }
    void KillCheckTimer() override { StopCheckTimer(); }

    UpcomingEvents CollectUpcomingEvents(unsigned daysInAdvance) override {
        return ::CollectUpcomingEvents(Notifier().EventsFilePath, daysInAdvance);
    }

    bool ShowAlert(const std::vector<std::string>& lines, bool topmost) override {
        return ::ShowAlert(lines, topmost, OnAlertClosed, OnMidnight);
    }
    bool IsAlertOpen() const override { return CurrentAlertWindow() != nullptr; }
    void CloseAlert() override {
        // The alert closes through the same WM_COMMAND IDOK it handles for itself, not by being
        // destroyed from outside.
        if (const HWND alert = CurrentAlertWindow()) SendMessageA(alert, WM_COMMAND, IDOK, 0);
    }

    void ReportFailureLater(const std::string& message) override {
        ReportCheckFailureLater(message);
    }

    CalendarTime ReadLastNotify() override {
        return ReadSetting(OpenSettingsKey(), setting::kLastNotify);
    }
    void WriteLastNotify(CalendarTime when) override {
        RegistryKey key = OpenSettingsKey();
        // The time is cut to 32 bits to fit the stored setting.
        WriteSetting(key, setting::kLastNotify, static_cast<std::uint32_t>(when));
    }

    void EnterBusyMode() override { ::EnterBusyMode(); }
    void EnterIdleMode() override { ::EnterIdleMode(); }
};
}  // namespace

CheckScheduler& Scheduler() {
    static NotifierHost host;
    // The host is constructed before the scheduler, so it is destroyed after it; the options start
    // as defaults and stay so until replaced.
    static CheckScheduler scheduler(host, NotifyOptions{});
    return scheduler;
}

NotifyOptions LoadNotifyOptions() {
    const RegistryKey key = OpenSettingsKey();
    NotifyOptions options;
    options.NotifyOnTop = IsOn(ReadSetting(key, setting::kNotifyOnTop));
    options.DaysInAdvance = AsNumber(ReadSetting(key, setting::kDaysInAdvance));
    options.HoursBetwixt = AsNumber(ReadSetting(key, setting::kHoursBetwixt));
    options.StartHour = AsNumber(ReadSetting(key, setting::kStartHour));
    options.StopHour = AsNumber(ReadSetting(key, setting::kStopHour));
    options.Go24Hrs = IsOn(ReadSetting(key, setting::kGo24Hrs));
    options.ShowTrayIcon = IsOn(ReadSetting(key, setting::kShowTrayIcon));
    options.OnceADay = IsOn(ReadSetting(key, setting::kOnceADay));
    options.OnceADayHour = AsNumber(ReadSetting(key, setting::kOnceADayHour));
    return options;
}

void StopCheckTimer() {
    KillTimer(Notifier().HiddenWindow, kCheckTimer);
    // Removing the mark with the timer leaves no firing time behind for a timer that no longer
    // exists.
    RemovePropA(Notifier().HiddenWindow, kCheckTimerFiresAtProperty);
}

void AfterClockChange() {
    // The zone is refreshed first, so the midnight refresh and any due check are worked out in the
    // new zone's local time.
    RefreshTimeZone();
    RearmAlertMidnightRefresh();
    Scheduler().AfterClockJump();
}

void EnterBusyMode() {
    SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
}

void EnterIdleMode() {
    SetPriorityClass(GetCurrentProcess(), IDLE_PRIORITY_CLASS);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
    // Lets the system trim the working set while nothing is to be done.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
