#pragma once
// The window that announces the events of one check. It flashes, keeps
// itself in view, refreshes itself after midnight and goes away only when the
// user presses OK (or Enter).

#include <windows.h>

#include <string>
#include <vector>

using AlertHook = void (*)();

// Opens a new alert with `lines` (at least one). `onClosed` runs once the
// window has gone; `onMidnight` runs after the midnight refresh closed it.
// Returns false when the window could not be created; no hook runs then.
bool ShowAlert(const std::vector<std::string>& lines, bool topmost, AlertHook onClosed,
               AlertHook onMidnight);

// Closes an alert window as OK does, then runs its closing hook.
void CloseAlert(HWND window);

// The alert opened last, or null when none is open.
HWND CurrentAlertWindow();

// After the clock or its zone changed or the computer woke up: the open
// alert refreshes at the coming midnight, or at once when the day it was
// made for has passed.
void RearmAlertMidnightRefresh();
