#pragma once
// When the notifier's next check runs, as the mark on its hidden window tells
// it. A message the notifier has answered has done all it does at once; what
// is left for later is the check it armed. So once a message returns, an
// armed check that lies ahead is a sign that no check follows from it now.

#include <windows.h>

#include <cstdint>
#include <optional>

// The calendar second (unsigned, as "Last Notify") at which the check timer
// of the notifier whose hidden window is `hidden` fires next; nothing while
// no check is armed (turned off, or an alert open).
std::optional<std::uint32_t> CheckTimerFiresAt(HWND hidden);

// Whether that timer is armed to fire after the current second: no check is
// about to run.
bool CheckArmedForLater(HWND hidden);
