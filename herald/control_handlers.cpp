#include "control_handlers.h"

#include <array>

#include "control_messages.h"
#include "notifier_state.h"
#include "resource.h"
#include "tray_icon.h"

namespace {
bool IsOn(WPARAM flag) { return flag != 0; }
int NumberIn(WPARAM value) { return static_cast<int>(value); }

// A requested check answers with its count when the request names a window
// of another program (the options dialog shows the count).
void CheckNowAndAnswer(NotifierState& notifier, WPARAM, LPARAM requester) {
    const std::size_t found = notifier.Checks.CheckNow().EventsFound;
    const HWND window = reinterpret_cast<HWND>(requester);
    DWORD owner = 0;
    if (window && IsWindow(window) && GetWindowThreadProcessId(window, &owner) &&
        owner != GetCurrentProcessId()) {
        PostMessageA(window, ControlMessageNumber(ControlMessage::NotifyNow), found, 0);
    }
}

void SetStartHour(NotifierState& notifier, WPARAM hour, LPARAM) {
    notifier.Checks.Options().StartHour = NumberIn(hour);
}
void SetStopHour(NotifierState& notifier, WPARAM hour, LPARAM) {
    notifier.Checks.Options().StopHour = NumberIn(hour);
}
void SetOnTop(NotifierState& notifier, WPARAM onTop, LPARAM) {
    notifier.Checks.Options().NotifyOnTop = IsOn(onTop);
}
void SetDaysInAdvance(NotifierState& notifier, WPARAM days, LPARAM) {
    notifier.Checks.Options().DaysInAdvance = NumberIn(days);
}
void SetGo24Hrs(NotifierState& notifier, WPARAM go24Hrs, LPARAM) {
    notifier.Checks.Options().Go24Hrs = IsOn(go24Hrs);
}
void SetHoursBetwixt(NotifierState& notifier, WPARAM hours, LPARAM) {
    notifier.Checks.Options().HoursBetwixt = NumberIn(hours);
}

// Without an icon the notifier could not be turned on again, so hiding the
// icon turns it on.
void ShowOrHideTrayIcon(NotifierState& notifier, WPARAM show, LPARAM) {
    CheckStateMachine& checks = notifier.Checks;
    if (IsOn(show) == checks.Options().ShowTrayIcon) return;
    checks.Options().ShowTrayIcon = IsOn(show);
    if (checks.Options().ShowTrayIcon) {
        ShowTrayIconOfCurrentState(notifier);
        return;
    }
    RemoveTrayIcon(notifier.HiddenWindow);
    checks.TurnOn();
}

// Delivered as a close of the hidden window, which ends the notifier.
void EndNotifier(NotifierState& notifier, WPARAM, LPARAM) {
    SendMessageA(notifier.HiddenWindow, WM_CLOSE, 0, 0);
}

// The options dialog sends this after any change of the schedule: the mode
// (and, once a day, its hour) comes with it, the rest came before it.
void SetOnceADayAndRearm(NotifierState& notifier, WPARAM onceADay, LPARAM hour) {
    CheckStateMachine& checks = notifier.Checks;
    NotifyOptions& options = checks.Options();
    options.OnceADay = IsOn(onceADay);
    if (options.OnceADay) options.OnceADayHour = static_cast<int>(hour);
    checks.Rearm();
}

using ControlHandler = void (*)(NotifierState& notifier, WPARAM wParam, LPARAM lParam);

struct ControlRoute {
    ControlMessage Message;
    ControlHandler Handler;
};

// An incoming message is compared with the control messages in this order,
// before any other message, and goes to the first whose number it bears.
constexpr std::array<ControlRoute, kControlMessages.size()> kRoutes{{
    {ControlMessage::NotifyNow, CheckNowAndAnswer},
    {ControlMessage::StartHour, SetStartHour},
    {ControlMessage::StopHour, SetStopHour},
    {ControlMessage::OnTop, SetOnTop},
    {ControlMessage::DaysInAdvance, SetDaysInAdvance},
    {ControlMessage::Go24Hrs, SetGo24Hrs},
    {ControlMessage::HoursBetwixt, SetHoursBetwixt},
    {ControlMessage::TrayIcon, ShowOrHideTrayIcon},
    {ControlMessage::KillNotifier, EndNotifier},
    {ControlMessage::SetNewTimer, SetOnceADayAndRearm},
}};
}  // namespace

bool HandleControlMessage(NotifierState& notifier, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const ControlRoute& route : kRoutes) {
        if (message == ControlMessageNumber(route.Message)) {
            route.Handler(notifier, wParam, lParam);
            return true;
        }
    }
    return false;
}
