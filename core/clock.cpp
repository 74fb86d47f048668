#include "clock.h"

#include <ctime>

#include "system_clock.h"

namespace {
const LocalDateTime* pinnedMoment = nullptr;

std::tm ToTm(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.Year - 1900;
    tm.tm_mon = local.Month - 1;
    tm.tm_mday = local.Day;
    tm.tm_hour = local.Hour;
    tm.tm_min = local.Minute;
    tm.tm_sec = local.Second;
    tm.tm_isdst = -1;  // let the library decide from the date
    return tm;
}

LocalDateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

LocalDateTime LocalNow() { return pinnedMoment ? *pinnedMoment : ReadSystemLocalTime(); }

CalendarTime CalendarNow() {
    return pinnedMoment ? FromLocal(*pinnedMoment) : static_cast<CalendarTime>(std::time(nullptr));
}

LocalDateTime ToLocal(CalendarTime time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return FromTm(tm);
}

CalendarTime FromLocal(const LocalDateTime& local) {
    std::tm tm = ToTm(local);
    return static_cast<CalendarTime>(std::mktime(&tm));
}

PinnedClock::PinnedClock(const LocalDateTime& moment) : previous_(pinnedMoment), moment_(moment) {
    pinnedMoment = &moment_;
}

PinnedClock::~PinnedClock() { pinnedMoment = previous_; }
