#include "hidden_window.h"

#include "clock.h"
#include "control_handlers.h"
#include "hidden_window_messages.h"
#include "notifier_state.h"
#include "settings_store.h"
#include "shared_names.h"
#include "tray_icon.h"

namespace {
void OnCreate(NotifierState& notifier, HWND window) {
    notifier.HiddenWindow = window;
    CheckStateMachine& checks = notifier.Checks;
    checks.Options() = ReadNotifyOptions(OpenSettingsKey());
    if (checks.Options().ShowTrayIcon) ShowTrayIconOfCurrentState(notifier);
    checks.Rearm();
}

// Logging off ends the notifier as well: the icon goes, the loop ends.
// "Last Notify" is not written; an open alert simply goes with the process.
void ShutDown(HWND window) {
    RemoveTrayIcon(window);
    PostQuitMessage(0);
}

// The clock, or its time zone, changed: local times are taken in the zone of
// now, and a check or a midnight refresh that fell due meanwhile runs.
void AfterClockChange(NotifierState& notifier) {
    RefreshTimeZone();
    RearmAlertMidnightRefresh(notifier.Alert);
    notifier.Checks.AfterClockJump();
}

LRESULT Dispatch(NotifierState& notifier, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleControlMessage(notifier, message, wParam, lParam)) return 1;
    switch (message) {
        case WM_CREATE:
            OnCreate(notifier, window);
            break;
        case WM_CLOSE:
        case WM_QUERYENDSESSION:
            ShutDown(window);
            return 1;
        case WM_COMMAND:
            OnTrayCommand(notifier, LOWORD(wParam));
            return 1;
        case kTrayCallbackMessage:
            OnTrayNotification(notifier, lParam);
            return 1;
        case kShowCheckFailureMessage:
            notifier.FailureReport.ShowPending();
            return 0;
        case WM_TIMECHANGE:
        // A new time zone may come as a change of settings only. Taking the
        // schedule afresh is cheap, so any change of settings does.
        case WM_SETTINGCHANGE:
            AfterClockChange(notifier);
            return 0;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMRESUMEAUTOMATIC) AfterClockChange(notifier);
            return TRUE;
    }
    if (message == notifier.TaskbarCreatedMessage && notifier.Checks.Options().ShowTrayIcon) {
        ShowTrayIconOfCurrentState(notifier);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message that carries the state; the few before it (the
    // window's size limits) need nothing of the notifier.
    if (message == WM_NCCREATE) {
        const auto& creation = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation.lpCreateParams));
    }
    NotifierState* const notifier = NotifierOf(window);
    if (!notifier) return DefWindowProcA(window, message, wParam, lParam);
    return Dispatch(*notifier, window, message, wParam, lParam);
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

HWND CreateHiddenWindow(HINSTANCE instance, NotifierState& notifier) {
    return CreateWindowExA(WS_EX_TOOLWINDOW, kNotifierWindowClass, nullptr, 0, 0, 0, 0, 0, nullptr,
                           nullptr, instance, &notifier);
}

NotifierState* NotifierOf(HWND hiddenWindow) {
    return reinterpret_cast<NotifierState*>(GetWindowLongPtrA(hiddenWindow, GWLP_USERDATA));
}
