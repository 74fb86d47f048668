#pragma once
// The registered window messages by which the main program commands the
// notifier. Both programs register them while they initialise, before their
// entry point runs, and refuse to run when a registration failed.

#include <windows.h>

// The ten message numbers, one per name of control_message_names.h.
struct ControlMessageNumbers {
    UINT OnTop = 0;
    UINT DaysInAdvance = 0;
    UINT NotifyNow = 0;
    UINT SetNewTimer = 0;
    UINT KillNotifier = 0;
    UINT StartHour = 0;
    UINT StopHour = 0;
    UINT Go24Hrs = 0;
    UINT HoursBetwixt = 0;
    UINT TrayIcon = 0;
};

// Registers the ten names in order; every call after the first does nothing.
void RegisterControlMessages();

// The numbers; each is 0 when its registration failed.
const ControlMessageNumbers& ControlMessageIds();

// True when every one of the ten numbers is nonzero.
bool ControlMessagesOk();

// The main program's own "refill the events list" message, registered on
// first use; 0 when the registration failed.
UINT ForceResortMessageId();
