#include "control_handlers.h"

#include "control_messages.h"
#include "notifier_state.h"
#include "resource.h"
#include "scheduler.h"
#include "tray_icon.h"

namespace {
bool IsOn(WPARAM flag) { return flag != 0; }

// A requested check answers with its count when the request names a window
// of another program (the options dialog shows the count).
void CheckNowAndAnswer(LPARAM requester) {
    const std::size_t found = Scheduler().CheckNow().EventsFound;
    const HWND window = reinterpret_cast<HWND>(requester);
    DWORD owner = 0;
    if (window && IsWindow(window) && GetWindowThreadProcessId(window, &owner) &&
        owner != GetCurrentProcessId()) {
        PostMessageA(window, ControlMessageIds().NotifyNow, found, 0);
    }
}

// Without an icon the notifier could not be turned on again, so hiding the
// icon turns it on.
void ShowOrHideTrayIcon(WPARAM show) {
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

void SetOnceADay(WPARAM onceADay, LPARAM hour) {
    CheckScheduler& scheduler = Scheduler();
    NotifyOptions& options = scheduler.Options();
    options.OnceADay = IsOn(onceADay);
    if (options.OnceADay) options.OnceADayHour = static_cast<int>(hour);
    scheduler.Rearm();
}
}  // namespace

bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const ControlMessageNumbers& ids = ControlMessageIds();
    NotifyOptions& options = Scheduler().Options();
    const int number = static_cast<int>(wParam);
    if (message == ids.NotifyNow) {
        CheckNowAndAnswer(lParam);
    } else if (message == ids.StartHour) {
        options.StartHour = number;
    } else if (message == ids.StopHour) {
        options.StopHour = number;
    } else if (message == ids.OnTop) {
        options.NotifyOnTop = IsOn(wParam);
    } else if (message == ids.DaysInAdvance) {
        options.DaysInAdvance = number;
    } else if (message == ids.Go24Hrs) {
        options.Go24Hrs = IsOn(wParam);
    } else if (message == ids.HoursBetwixt) {
        options.HoursBetwixt = number;
    } else if (message == ids.TrayIcon) {
        ShowOrHideTrayIcon(wParam);
    } else if (message == ids.KillNotifier) {
        SendMessageA(Notifier().HiddenWindow, WM_CLOSE, 0, 0);
    } else if (message == ids.SetNewTimer) {
        SetOnceADay(wParam, lParam);
    } else {
        return false;
    }
    return true;
}
