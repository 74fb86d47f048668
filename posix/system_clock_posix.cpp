/*
 * Local date and time of the current second, from std::time.
 */
#include <ctime>

#include "system_clock.h"

LocalDateTime ReadSystemLocalTime() {
    return ToLocal(static_cast<CalendarTime>(std::time(nullptr)));
}
