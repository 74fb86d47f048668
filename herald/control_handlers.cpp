#include "control_handlers.h"

#include <array>
#include <cstdint>

#include "control_messages.h"
#include "notifier_state.h"
#include "resource.h"
#include "tray_icon.h"

namespace {
bool IsOn(WPARAM flag) { return flag != 0; }
std::uint32_t NumberIn(WPARAM value) { return static_cast<std::uint32_t>(value); }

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

// These only store the value; it takes effect at the next arming (the main
// program sends the new schedule after them).
template <std::uint32_t NotifyOptions::*Option>
void SetNumber(NotifierState& notifier, WPARAM value, LPARAM) {
    notifier.Checks.Options().*Option = NumberIn(value);
}

template <std::uint32_t NotifyOptions::*Option>
void SetFlag(NotifierState& notifier, WPARAM flag, LPARAM) {
    notifier.Checks.Options().*Option = IsOn(flag);
}

// Without an icon the notifier could not be turned on again, so hiding the
// icon turns it on.
void ShowOrHideTrayIcon(NotifierState& notifier, WPARAM show, LPARAM) {
    CheckStateMachine& checks = notifier.Checks;
    if (IsOn(show) == IsOn(checks.Options().ShowTrayIcon)) return;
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
    if (options.OnceADay) options.OnceADayHour = static_cast<std::uint32_t>(hour);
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
    {ControlMessage::StartHour, SetNumber<&NotifyOptions::StartHour>},
    {ControlMessage::StopHour, SetNumber<&NotifyOptions::StopHour>},
    {ControlMessage::OnTop, SetFlag<&NotifyOptions::NotifyOnTop>},
    {ControlMessage::DaysInAdvance, SetNumber<&NotifyOptions::DaysInAdvance>},
    {ControlMessage::Go24Hrs, SetFlag<&NotifyOptions::Go24Hrs>},
    {ControlMessage::HoursBetwixt, SetNumber<&NotifyOptions::HoursBetwixt>},
    {ControlMessage::TrayIcon, ShowOrHideTrayIcon},
    {ControlMessage::KillNotifier, EndNotifier},
    {ControlMessage::SetNewTimer, SetOnceADayAndRearm},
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

bool HandleControlMessage(NotifierState& notifier, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const ControlRoute& route : kRoutes) {
        if (message == ControlMessageNumber(route.Message)) {
            route.Handler(notifier, wParam, lParam);
            return true;
        }
    }
    return false;
}
