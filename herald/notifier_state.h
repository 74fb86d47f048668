#pragma once
// The notifier's process-wide state. One notifier runs per process, on one
// thread, so the window procedure, the timers and the tray all share it.

#include <windows.h>

#include <string>

#include "notify_options.h"

struct NotifierState {
    HWND HiddenWindow = nullptr;
    std::string EventsFilePath;
    NotifyOptions Options;
    // Turned off from the tray menu; never stored, so every start is active.
    bool NotifierOff = false;
};

NotifierState& Notifier();
