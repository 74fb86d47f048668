/*
 * Sets the TZ variable and reloads the C library's time-zone data. The constructor remembers the
 * earlier TZ, or its absence, and the destructor restores it.
 */
#include "scoped_time_zone.h"

#include <cstdlib>
#include <ctime>

namespace {
void SetTimeZone(const std::optional<std::string>& tz) {
#ifdef _WIN32
    _putenv(("TZ=" + tz.value_or("")).c_str());
    _tzset();
#else
    if (tz) {
        setenv("TZ", tz->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
#endif
}
}  // namespace

ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
    if (const char* current = std::getenv("TZ")) previous_ = current;
    SetTimeZone(tz);
}

ScopedTimeZone::~ScopedTimeZone() { SetTimeZone(previous_); }
