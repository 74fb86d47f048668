/*
 * Reads the second at which the notifier's check fires from a property of its hidden window, which
 * carries the number in place of a handle; a missing property means no check is armed.
 */
#include "notifier_check_timer.h"

#include <ctime>

#include "herald/check_timer_mark.h"

std::optional<std::uint32_t> CheckTimerFiresAt(HWND hidden) {
    const HANDLE mark = GetPropA(hidden, kCheckTimerFiresAtProperty);
    if (!mark) return std::nullopt;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(mark));
}

bool CheckArmedForLater(HWND hidden) {
    const auto firesAt = CheckTimerFiresAt(hidden);
    // The current time is cut to 32 bits, so a mark equal to this very second does not count as
    // later.
    return firesAt && *firesAt > static_cast<std::uint32_t>(std::time(nullptr));
}
