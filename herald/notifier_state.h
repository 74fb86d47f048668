#pragma once
// Everything the running notifier keeps. WinMain makes it for the whole run
// and hands it to the hidden window, which keeps it in its window data and
// passes it to its handlers; the check timer and the alert reach it through
// the host. One thread works on it.

#include <windows.h>

#include <string>

#include "alert_window.h"
#include "check_failure_report.h"
#include "check_state_machine.h"
#include "win32_check_host.h"

struct NotifierState {
    explicit NotifierState(std::string eventsFilePath);
    NotifierState(const NotifierState&) = delete;
    NotifierState& operator=(const NotifierState&) = delete;

    // Set when the window is created.
    HWND HiddenWindow = nullptr;
    const std::string EventsFilePath;
    // Sent to every top-level window when the notification area is (re)created,
    // for example after the shell restarted or came up after the notifier.
    const UINT TaskbarCreatedMessage;
    CurrentAlert Alert;
    CheckFailureReport FailureReport;
    Win32CheckHost Host;
    // Its options are the defaults until the hidden window loads them from
    // the settings.
    CheckStateMachine Checks;
};
