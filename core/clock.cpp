#include "clock.h"

#include <ctime>

#include "system_clock.h"

namespace {
const PinnedClock* pinnedClock = nullptr;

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

// The 32-bit Windows runtime's time_t is 32 bits wide and ends in 2038, so
// the Windows build calls its 64-bit variants by name.
#ifdef _WIN32
CalendarTime SystemCalendarTime() { return _time64(nullptr); }

std::tm LocalTm(CalendarTime time) {
    const __time64_t t = time;
    std::tm tm{};
    _localtime64_s(&tm, &t);
    return tm;
}

CalendarTime NormaliseLocalTm(std::tm& tm) { return _mktime64(&tm); }

void ReadTimeZone() { _tzset(); }
#else
CalendarTime SystemCalendarTime() { return std::time(nullptr); }

std::tm LocalTm(CalendarTime time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

CalendarTime NormaliseLocalTm(std::tm& tm) { return std::mktime(&tm); }

void ReadTimeZone() { tzset(); }
#endif
}  // namespace

LocalDateTime LocalNow() { return pinnedClock ? pinnedClock->Local() : ReadSystemLocalTime(); }

CalendarTime CalendarNow() { return pinnedClock ? pinnedClock->Instant() : SystemCalendarTime(); }

LocalDateTime ToLocal(CalendarTime time) { return FromTm(LocalTm(time)); }

void RefreshTimeZone() { ReadTimeZone(); }

CalendarTime FromLocal(const LocalDateTime& local) {
    std::tm tm = ToTm(local);
    return NormaliseLocalTm(tm);
}

PinnedClock::PinnedClock(const LocalDateTime& moment) : previous_(pinnedClock), local_(moment) {
    pinnedClock = this;
}

PinnedClock::PinnedClock(CalendarTime instant)
    : previous_(pinnedClock), instant_(instant), pinnedAsInstant_(true) {
    pinnedClock = this;
}

PinnedClock::~PinnedClock() { pinnedClock = previous_; }

// Converted when asked, in the time zone of that moment, as the system clock
// would be read.
LocalDateTime PinnedClock::Local() const { return pinnedAsInstant_ ? ToLocal(instant_) : local_; }

CalendarTime PinnedClock::Instant() const {
    return pinnedAsInstant_ ? instant_ : FromLocal(local_);
}
