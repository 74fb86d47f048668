#include "control_handlers.h"

#include <array>

#include "control_messages.h"
#include "notifier_state.h"
#include "resource.h"
#include "scheduler.h"
#include "tray_icon.h"

namespace {
bool IsOn(WPARAM flag) { return flag != 0; }
int NumberIn(WPARAM value) { return static_cast<int>(value); }

// A requested check answers with its count when the request names a window
// of another program (the options dialog shows the count).
void CheckNowAndAnswer(WPARAM, LPARAM requester) {
    const std::size_t found = Scheduler().CheckNow().EventsFound;
    const HWND window = reinterpret_cast<HWND>(requester);
    DWORD owner = 0;
    if (window && IsWindow(window) && GetWindowThreadProcessId(window, &owner) &&
        owner != GetCurrentProcessId()) {
        PostMessageA(window, ControlMessageNumber(ControlMessage::NotifyNow), found, 0);
    }
}

void SetStartHour(WPARAM hour, LPARAM) { Scheduler().Options().StartHour = NumberIn(hour); }
void SetStopHour(WPARAM hour, LPARAM) { Scheduler().Options().StopHour = NumberIn(hour); }
void SetOnTop(WPARAM onTop, LPARAM) { Scheduler().Options().NotifyOnTop = IsOn(onTop); }
void SetDaysInAdvance(WPARAM days, LPARAM) { Scheduler().Options().DaysInAdvance = NumberIn(days); }
void SetGo24Hrs(WPARAM go24Hrs, LPARAM) { Scheduler().Options().Go24Hrs = IsOn(go24Hrs); }
void SetHoursBetwixt(WPARAM hours, LPARAM) { Scheduler().Options().HoursBetwixt = NumberIn(hours); }

// Without an icon the notifier could not be turned on again, so hiding the
// icon turns it on.
void ShowOrHideTrayIcon(WPARAM show, LPARAM) {
    CheckScheduler& scheduler = Scheduler();
    if (IsOn(show) == scheduler.Options().ShowTrayIcon) return;
    scheduler.Options().ShowTrayIcon = IsOn(show);
    if (scheduler.Options().ShowTrayIcon) {
        ShowTrayIconOfCurrentState();
        return;
    }
    RemoveTrayIcon();
    scheduler.TurnOn();
}

// Delivered as a close of the hidden window, which ends the notifier.
void EndNotifier(WPARAM, LPARAM) { SendMessageA(Notifier().HiddenWindow, WM_CLOSE, 0, 0); }

void SetOnceADay(WPARAM onceADay, LPARAM hour) {
    CheckScheduler& scheduler = Scheduler();
    NotifyOptions& options = scheduler.Options();
    options.OnceADay = IsOn(onceADay);
    if (options.OnceADay) options.OnceADayHour = static_cast<int>(hour);
    scheduler.Rearm();
}

using ControlHandler = void (*)(WPARAM wParam, LPARAM lParam);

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
    {ControlMessage::SetNewTimer, SetOnceADay},
}};

// Every control message has exactly one route with a handler: a route left
// out would leave an empty row, and its message would fall through unhandled.
static_assert([] {
    for (const ControlRoute& route : kRoutes) {
        if (route.Handler == nullptr) return false;
    }
    for (const NamedControlMessage& named : kControlMessages) {
        int routes = 0;
        for (const ControlRoute& route : kRoutes)
            routes += route.Message == named.Message ? 1 : 0;
        if (routes != 1) return false;
    }
    return true;
}());
}  // namespace

bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const ControlRoute& route : kRoutes) {
        if (message == ControlMessageNumber(route.Message)) {
            route.Handler(wParam, lParam);
            return true;
        }
    }
    return false;
}
