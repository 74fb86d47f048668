#include "scheduler.h"

#include <windows.h>

#include "alert_window.h"
#include "bad_record_report.h"
#include "check_schedule.h"
#include "collect_upcoming_events.h"
#include "notifier_state.h"
#include "settings_store.h"

namespace {
constexpr UINT_PTR kCheckTimer = 1;

// When the current arming falls due; a delay longer than one timer can take
// is armed in steps until then.
CalendarTime checkDueAt = 0;

void CALLBACK OnCheckTimer(HWND, UINT, UINT_PTR, DWORD) {
    const CalendarTime now = CalendarNow();
    if (now < checkDueAt) {
        SetTimer(Notifier().HiddenWindow, kCheckTimer, TimerStepMs(checkDueAt - now), OnCheckTimer);
        return;
    }
    CheckForEvents();
}

void AlertClosed() {
    RecordLastNotify();
    if (!Notifier().NotifierOff) ArmCheckTimer();
    EnterIdleMode();
}

void RefreshAfterMidnight() { CheckForEvents(); }

bool IsOn(std::uint32_t flag) { return flag != 0; }
int AsNumber(std::uint32_t value) { return static_cast<int>(value); }
}  // namespace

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

void ArmCheckTimer() {
    const CalendarTime now = CalendarNow();
    const CalendarTime delay = NextCheckDelay(now, Notifier().Options, ReadLastNotify());
    checkDueAt = now + delay;
    SetTimer(Notifier().HiddenWindow, kCheckTimer, TimerStepMs(delay), OnCheckTimer);
    if (!CurrentAlertWindow()) EnterIdleMode();
}

void StopCheckTimer() { KillTimer(Notifier().HiddenWindow, kCheckTimer); }

void RescheduleAfterClockJump() {
    if (!Notifier().NotifierOff && !CurrentAlertWindow()) ArmCheckTimer();
}

std::size_t CheckForEvents() {
    EnterBusyMode();
    StopCheckTimer();
    const NotifierState& notifier = Notifier();
    const UpcomingEvents found = CollectUpcomingEvents(
        notifier.EventsFilePath, static_cast<unsigned>(notifier.Options.DaysInAdvance));
    if (!found.Lines.empty() &&
        ShowAlert(found.Lines, notifier.Options.NotifyOnTop, AlertClosed, RefreshAfterMidnight)) {
        return found.Lines.size();  // recorded when the user closes the alert
    }
    // The user must learn of a bad record, but not from inside the check: a
    // main program may be waiting for it to return.
    if (!found.BadRecord.empty()) ReportBadRecordLater(found.BadRecord);
    RecordLastNotify();
    ArmCheckTimer();
    EnterIdleMode();
    return found.Lines.size();
}

std::size_t CheckNow() {
    if (const HWND alert = CurrentAlertWindow()) SendMessageA(alert, WM_COMMAND, IDOK, 0);
    return CheckForEvents();
}

void RecordLastNotify() {
    RegistryKey key = OpenSettingsKey();
    WriteSetting(key, setting::kLastNotify, static_cast<std::uint32_t>(CalendarNow()));
}

CalendarTime ReadLastNotify() { return ReadSetting(OpenSettingsKey(), setting::kLastNotify); }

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
