/*
 * Reads Windows' local time, dropping milliseconds, into a LocalDateTime.
 */
#include <windows.h>

#include "system_clock.h"

LocalDateTime ReadSystemLocalTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
