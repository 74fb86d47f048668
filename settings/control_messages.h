#pragma once
// The numbers of the registered control messages (control_message_names.h).
// Both programs register them while they initialise, before their entry point
// runs, and refuse to run when a registration failed.

#include <windows.h>

#include "control_message_names.h"

// Registers the ten names in the table's order; every call after the first
// does nothing.
void RegisterControlMessages();

// The number of one message; 0 when its registration failed.
UINT ControlMessageNumber(ControlMessage message);

// True when every one of the ten numbers is nonzero.
bool ControlMessagesOk();
