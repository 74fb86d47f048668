#pragma once
// The notifier's process-wide state. One notifier runs per process, on one
// thread, so the window procedure, the timers and the tray all share it.

#include <windows.h>

#include <string>

// The options and whether the notifier is turned off belong to its scheduler
// (scheduler.h).
struct NotifierState {
    HWND HiddenWindow = nullptr;
    std::string EventsFilePath;
};

NotifierState& Notifier();
