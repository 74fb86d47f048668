/*
 * Serves the check state machine for one NotifierState: every method works on the notifier the
 * host was built with. The timer callback finds its notifier from the hidden window it is given,
 * and the alert's closing and midnight callbacks reach the state machine through references they
 * capture.
 */
#include "win32_check_host.h"

#include <windows.h>

#include <cstdint>

#include "alert_window.h"
#include "check_timer_mark.h"
#include "collect_upcoming_events.h"
#include "hidden_window.h"
#include "notifier_state.h"
#include "process_priority.h"
#include "settings_store.h"

namespace {
constexpr UINT_PTR kCheckTimer = 1;

void CALLBACK OnCheckTimer(HWND hiddenWindow, UINT, UINT_PTR, DWORD) {
    // A tick for a window with no notifier attached does nothing.
    if (NotifierState* const notifier = NotifierOf(hiddenWindow)) notifier->Checks.OnCheckTimer();
}

void MarkCheckTimerFiresAt(HWND hiddenWindow, CalendarTime when) {
    const auto seconds = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(when));
    // Only the low 32 bits of the time are kept, stored as the property's handle value.
    SetPropA(hiddenWindow, kCheckTimerFiresAtProperty, reinterpret_cast<HANDLE>(seconds));
}
}  // namespace

void Win32CheckHost::SetCheckTimer(unsigned long ms) {
    SetTimer(notifier_.HiddenWindow, kCheckTimer, ms, OnCheckTimer);
    // Whole seconds, rounded down: 2500 ms marks 2 seconds from now.
    MarkCheckTimerFiresAt(notifier_.HiddenWindow,
                          CalendarNow() + static_cast<CalendarTime>(ms / 1000));
}

void Win32CheckHost::KillCheckTimer() {
    KillTimer(notifier_.HiddenWindow, kCheckTimer);
    RemovePropA(notifier_.HiddenWindow, kCheckTimerFiresAtProperty);
}

UpcomingEvents Win32CheckHost::CollectUpcomingEvents(unsigned daysInAdvance) {
    return ::CollectUpcomingEvents(notifier_.EventsFilePath, daysInAdvance);
}

bool Win32CheckHost::ShowAlert(const std::vector<std::string>& lines, bool topmost) {
    CheckStateMachine& checks = notifier_.Checks;
    // The callbacks hold a reference to the state machine, so they must not run after this
    // notifier's state is gone.
    return ::ShowAlert(
        notifier_.Alert, lines, topmost, [&checks] { checks.AlertClosed(); },
        [&checks] { checks.RefreshAfterMidnight(); });
}

bool Win32CheckHost::IsAlertOpen() const { return notifier_.Alert.Window != nullptr; }

void Win32CheckHost::CloseAlert() {
    if (const HWND alert = notifier_.Alert.Window) SendMessageA(alert, WM_COMMAND, IDOK, 0);
}

void Win32CheckHost::ReportFailureLater(const std::string& message) {
    notifier_.FailureReport.ReportLater(notifier_.HiddenWindow, message);
}

CalendarTime Win32CheckHost::ReadLastNotify() {
    return ReadSetting(OpenSettingsKey(), setting::kLastNotify);
}

void Win32CheckHost::WriteLastNotify(CalendarTime when) {
    RegistryKey key = OpenSettingsKey();
    WriteSetting(key, setting::kLastNotify, static_cast<std::uint32_t>(when));
}

void Win32CheckHost::EnterBusyMode() { ::EnterBusyMode(); }
void Win32CheckHost::EnterIdleMode() { ::EnterIdleMode(); }
