// quillon_herald: the notifier. No visible main window; it starts at log-on,
// checks the events file on its schedule, shows the alert and lives in the
// notification area until the main program or the end of the session stops it.

#include <windows.h>

#include <string>

#include "alert_window.h"
#include "autostart.h"
#include "common_controls.h"
#include "control_messages.h"
#include "hidden_window.h"
#include "named_mutex.h"
#include "notifier_state.h"
#include "process_priority.h"
#include "settings_store.h"
#include "shared_names.h"
#include "system_libraries.h"

namespace {
constexpr unsigned long kInstanceWaitMs = 500;
constexpr char kErrorCaption[] = "Event 'Quillon ERROR!";
constexpr char kNoMessagesText[] = "Can't communicate with Event 'Quillon -- Exiting";

void ShowStartError(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), kErrorCaption, MB_OK);
}

std::string WithErrorNumber(const char* what) {
    return "Error " + std::to_string(GetLastError()) + " " + what;
}

void RunMessageLoop(const CurrentAlert& currentAlert) {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Through the alert's dialog manager, so Enter presses its OK.
        const HWND alert = currentAlert.Window;
        if (alert && IsWindow(alert) && IsDialogMessageA(alert, &message)) continue;
        DispatchMessageA(&message);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SearchSystemFolderOnlyForLibraries();
    const LoadedLibrary commonControls = InitialiseCommonControls();
    // Held from start to end: its existence tells that a notifier runs, and
    // its first release tells the main program that the window exists.
    NamedMutex instanceMutex(kNotifierRunningMutexName, true, kInstanceWaitMs);
    if (instanceMutex.IsValid() && instanceMutex.AlreadyExisted()) return 0;

    if (!ControlMessagesOk()) {
        ShowStartError(kNoMessagesText);
        return 0;
    }
    NotifierState notifier(EventsFilePathFromSettings());
    RegisterAutostart();

    if (!RegisterHiddenWindowClass(instance)) {
        ShowStartError(WithErrorNumber("registering class"));
        return 0;
    }
    if (!CreateHiddenWindow(instance, notifier)) {
        ShowStartError(WithErrorNumber("creating window"));
        return 0;
    }
    EnterIdleMode();
    instanceMutex.Release();

    RunMessageLoop(notifier.Alert);
    notifier.Host.KillCheckTimer();
    return 0;
}
