#pragma once
// The one place that reads the clock. Everything that needs today's date or
// the current time asks here, so tests can pin the whole program to a moment.

#include <cstdint>

// Seconds since 1970-01-01 00:00 UTC. 64-bit so nothing overflows in 2038.
using CalendarTime = std::int64_t;

// A local wall-clock reading, fields as people write them (month 1..12).
struct LocalDateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

LocalDateTime LocalNow();
CalendarTime CalendarNow();

// Local broken-down time of a calendar time, and back. The way back applies
// the daylight-saving state of that date and normalises out-of-range fields
// (hour 24 is midnight of the next day).
LocalDateTime ToLocal(CalendarTime time);
CalendarTime FromLocal(const LocalDateTime& local);

// The C library reads the time zone once and keeps it: after the user chose
// another zone, local times keep the old one until this is called.
void RefreshTimeZone();

// While alive, LocalNow and CalendarNow report this fixed moment instead of
// the system clock. Nesting restores the outer pin on exit.
class PinnedClock {
public:
    explicit PinnedClock(const LocalDateTime& moment);
    // An instant rather than a local reading: in the hour that a change of
    // the clocks repeats, a reading alone cannot tell which of two is meant.
    explicit PinnedClock(CalendarTime instant);
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    LocalDateTime Local() const;
    CalendarTime Instant() const;

private:
    const PinnedClock* previous_;
    LocalDateTime local_;
    CalendarTime instant_ = 0;
    bool pinnedAsInstant_ = false;
};
