#include "hidden_window.h"

#include "check_failure_report.h"
#include "control_handlers.h"
#include "hidden_window_messages.h"
#include "notifier_state.h"
#include "scheduler.h"
#include "shared_names.h"
#include "tray_icon.h"

namespace {
// Sent to every top-level window when the notification area is (re)created,
// for example after the shell restarted or came up after the notifier.
UINT TaskbarCreatedMessage() {
    static const UINT id = RegisterWindowMessageA("TaskbarCreated");
    return id;
}

void OnCreate(HWND window) {
    Notifier().HiddenWindow = window;
    CheckScheduler& scheduler = Scheduler();
    scheduler.Options() = LoadNotifyOptions();
    if (scheduler.Options().ShowTrayIcon) ShowTrayIconOfCurrentState();
    scheduler.Rearm();
}

// Logging off ends the notifier as well: the icon goes, the loop ends.
// "Last Notify" is not written; an open alert simply goes with the process.
void ShutDown() {
    RemoveTrayIcon();
    PostQuitMessage(0);
}

LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleControlMessage(message, wParam, lParam)) return 1;
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            break;
        case WM_CLOSE:
        case WM_QUERYENDSESSION:
            ShutDown();
            return 1;
        case WM_COMMAND:
            OnTrayCommand(LOWORD(wParam));
            return 1;
        case kTrayCallbackMessage:
            OnTrayNotification(lParam);
            return 1;
        case kShowCheckFailureMessage:
            ShowPendingCheckFailure();
            return 0;
        case WM_TIMECHANGE:
        // A new time zone may come as a change of settings only. Taking the
        // schedule afresh is cheap, so any change of settings does.
        case WM_SETTINGCHANGE:
            AfterClockChange();
            return 0;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMRESUMEAUTOMATIC) AfterClockChange();
            return TRUE;
    }
    if (message == TaskbarCreatedMessage() && Scheduler().Options().ShowTrayIcon) {
        ShowTrayIconOfCurrentState();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

bool RegisterHiddenWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = HiddenWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kNotifierWindowClass;
    return RegisterClassExA(&windowClass) != 0;
}

HWND CreateHiddenWindow(HINSTANCE instance) {
    return CreateWindowExA(WS_EX_TOOLWINDOW, kNotifierWindowClass, nullptr, 0, 0, 0, 0, 0, nullptr,
                           nullptr, instance, nullptr);
}
