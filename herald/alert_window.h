#pragma once
// The window that announces the events of one check. It flashes, keeps
// itself in view, refreshes itself after midnight and goes away only when the
// user presses OK (or Enter).

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using AlertHook = std::function<void()>;

// The alert opened last, while it is open; null when none is. Owned by the
// notifier and handed to every alert it opens, which clears it on going.
struct CurrentAlert {
    HWND Window = nullptr;
};

// Opens a new alert with `lines` (at least one) and makes it `current`.
// `onClosed` runs once the window has gone; `onMidnight` runs after the
// midnight refresh closed it. Returns false when the window could not be
// created; no hook runs then.
bool ShowAlert(CurrentAlert& current, const std::vector<std::string>& lines, bool topmost,
               AlertHook onClosed, AlertHook onMidnight);

// Closes an alert window as OK does, then runs its closing hook.
void CloseAlert(HWND window);

// After the clock or its zone changed or the computer woke up: the open
// alert refreshes at the coming midnight, or at once when the day it was
// made for has passed.
void RearmAlertMidnightRefresh(const CurrentAlert& current);
