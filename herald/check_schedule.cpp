#include "check_schedule.h"

#include <algorithm>
#include <cstdint>

#include "calendar.h"

namespace {
constexpr CalendarTime kSecondsPerHour = 3600;
// Once a day, an hour closer than this counts as reached: a check that ran
// this little before it is that day's check and is not repeated at the hour.
constexpr CalendarTime kOnceADayMargin = 300;

constexpr NotifyOptions kDefaults{};

// Hours reach the notifier from the registry and from other programs'
// messages, whatever their value. One that no clock shows (0xFFFFFFFF, say)
// would put a check before 1970 or thousands of years ahead, where the
// calendar functions fail, and a check that is due again the moment it ends
// would run for ever; such an hour counts as its default.
int UsableHour(int hour, int fallback) { return hour >= 0 && hour <= 24 ? hour : fallback; }

// The first moment at or after `earliest` at which a check is allowed.
CalendarTime FirstAllowedMoment(CalendarTime earliest, const NotifyOptions& options) {
    if (options.Go24Hrs) return earliest;
    const int startHour = UsableHour(options.StartHour, kDefaults.StartHour);
    const CalendarTime start = AtHour(earliest, 0, startHour);
    if (earliest < start) return start;
    if (earliest <= AtHour(earliest, 0, UsableHour(options.StopHour, kDefaults.StopHour))) {
        return earliest;
    }
    return AtHour(earliest, 1, startHour);
}

// Whether today's once-a-day check has run: at its hour, or up to the margin
// before it. A last check later than now (the clock was set back) tells
// nothing.
bool CheckedToday(CalendarTime now, int hour, CalendarTime lastNotify) {
    if (lastNotify == 0 || lastNotify > now) return false;
    if (lastNotify >= AtHour(now, 0, hour) - kOnceADayMargin) return true;
    // On the day the clocks go back the hour comes twice, and today's hour
    // may name the second: a check in the first was today's all the same.
    const LocalDateTime last = ToLocal(lastNotify);
    const LocalDateTime today = ToLocal(now);
    return last.Year == today.Year && last.Month == today.Month && last.Day == today.Day &&
           last.Hour >= hour;
}

// Today's check is due at today's hour. One that ran at that hour or up to
// the margin before it (a start a moment early) is today's, and the next is
// tomorrow's; otherwise a passed hour, or one within the margin, is due at
// once, so a computer that was off, asleep or set forward over the hour
// still checks that day, once.
CalendarTime OnceADayDelay(CalendarTime now, const NotifyOptions& options,
                           CalendarTime lastNotify) {
    const int hour = UsableHour(options.OnceADayHour, kDefaults.OnceADayHour);
    const CalendarTime today = AtHour(now, 0, hour);
    if (now + kOnceADayMargin < today) return today - now;
    if (!CheckedToday(now, hour, lastNotify)) return 0;
    // A check made up late in the evening, within the margin of midnight's
    // hour, was the coming day's too: the user is not alerted twice in five
    // minutes.
    const CalendarTime tomorrow = AtHour(now, 1, hour);
    if (lastNotify >= tomorrow - kOnceADayMargin) return AtHour(now, 2, hour) - now;
    return tomorrow - now;
}

CalendarTime SeveralTimesADayDelay(CalendarTime now, const NotifyOptions& options,
                                   CalendarTime lastNotify) {
    // Differences are taken modulo 2^32 like the stored 32-bit "Last Notify",
    // so a last check in the future looks long ago and makes a check due.
    // A period past that range could never fall due; capping it keeps the
    // next moment within dates the C library can still convert.
    // A period of no hours would make every check due again the moment it
    // ends: the notifier would read the file over and over.
    const int hoursBetwixt =
        options.HoursBetwixt == 0 ? kDefaults.HoursBetwixt : options.HoursBetwixt;
    const std::uint64_t period = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(hoursBetwixt)) * kSecondsPerHour,
        UINT32_MAX);
    const std::uint32_t sinceLast = static_cast<std::uint32_t>(now - lastNotify);
    const bool due = sinceLast >= period;
    const CalendarTime earliest = due ? now : lastNotify + static_cast<CalendarTime>(period);
    return std::max<CalendarTime>(0, FirstAllowedMoment(earliest, options) - now);
}
}  // namespace

bool IsWithinNotifyWindow(CalendarTime t, const NotifyOptions& options) {
    return FirstAllowedMoment(t, options) == t;
}

CalendarTime NextCheckDelay(CalendarTime now, const NotifyOptions& options,
                            CalendarTime lastNotify) {
    return options.OnceADay ? OnceADayDelay(now, options, lastNotify)
                            : SeveralTimesADayDelay(now, options, lastNotify);
}

unsigned long TimerStepMs(CalendarTime delaySeconds) {
    if (delaySeconds <= 0) return 0;
    const CalendarTime longestSeconds = kLongestTimerStepMs / 1000;
    return delaySeconds > longestSeconds ? kLongestTimerStepMs
                                         : static_cast<unsigned long>(delaySeconds * 1000);
}
