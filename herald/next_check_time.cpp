#include "next_check_time.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "calendar.h"

namespace {
CalendarDate LocalDateOf(CalendarTime t) {
    const LocalDateTime local = ToLocal(t);
    return {local.Year, local.Month, local.Day};
}

constexpr CalendarTime kSecondsPerHour = 3600;
constexpr CalendarTime kSecondsPerDay = 24 * kSecondsPerHour;
// Once a day, an hour closer than this counts as reached: a check that ran
// this little before it is that day's check and is not repeated at the hour.
constexpr CalendarTime kOnceADayMargin = 300;

constexpr NotifyOptions kDefaults{};

// Hours reach the notifier from the registry and from other programs'
// messages, whatever their value. One that no clock shows (0xFFFFFFFF, say)
// would put a check before 1970 or thousands of years ahead, where the
// calendar functions fail, and a check that is due again the moment it ends
// would run for ever; such an hour counts as its default.
int UsableHour(std::uint32_t stored, std::uint32_t fallback) {
    const int hour = static_cast<int>(stored);
    return hour >= 0 && hour <= 24 ? hour : static_cast<int>(fallback);
}

// Hour 24 is the coming midnight, which once a day is hour 0 of each day.
int OnceADayHour(const NotifyOptions& options) {
    return UsableHour(options.OnceADayHour, kDefaults.OnceADayHour) % 24;
}

// More than enough for the days a clock put back can bring round again.
constexpr std::size_t kDaysCheckedKept = 8;

CalendarTime AtHourOn(const CalendarDate& date, int hour) {
    return FromLocal({date.Year, date.Month, date.Day, hour, 0, 0});
}

// Noon is never skipped or repeated by a change of the clocks.
CalendarDate DaysAfter(const CalendarDate& date, int days) {
    return LocalDateOf(FromLocal({date.Year, date.Month, date.Day + days, 12, 0, 0}));
}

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

bool Contains(const std::vector<CalendarDate>& days, const CalendarDate& day) {
    return std::find(days.begin(), days.end(), day) != days.end();
}

void AddDayChecked(std::vector<CalendarDate>& days, const CalendarDate& day) {
    if (Contains(days, day)) return;
    days.insert(std::upper_bound(days.begin(), days.end(), day), day);
    if (days.size() > kDaysCheckedKept) days.erase(days.begin());
}

// Days checked more than a day after the one the clock shows were recorded
// under a clock that was wrong; they tell nothing about the days to come.
std::vector<CalendarDate> PlausibleDaysChecked(const CheckHistory& history,
                                               const CalendarDate& today) {
    std::vector<CalendarDate> days = history.DaysChecked;
    const CalendarDate latest = DaysAfter(today, 1);
    std::erase_if(days, [&](const CalendarDate& day) { return day > latest; });
    return days;
}

// Whether the hour of t's own date has come at t: on the wall clock, so
// either pass of an hour that the clocks repeat is it, or it is less than the
// margin ahead.
bool HourReached(CalendarTime t, int hour) {
    const LocalDateTime local = ToLocal(t);
    return local.Hour >= hour ||
           t + kOnceADayMargin >= AtHourOn({local.Year, local.Month, local.Day}, hour);
}

// Today's check is due at today's hour, or at once when the hour has passed
// (or is within the margin) without it, so a computer that was off, asleep or
// set forward over the hour still checks that day, once; a day missed is not
// made up on the next before that day's own hour. Once a later day has had
// its check (the clock was put back since), the days up to it are not
// checked again, nor is any day that had its check.
CalendarTime OnceADayDelay(CalendarTime now, const NotifyOptions& options,
                           const CheckHistory& history) {
    const int hour = OnceADayHour(options);
    const CalendarDate today = LocalDateOf(now);
    const std::vector<CalendarDate> checked = PlausibleDaysChecked(history, today);
    if (!checked.empty() && checked.back() >= today) {
        CalendarDate next = DaysAfter(today, 1);
        while (Contains(checked, next))
            next = DaysAfter(next, 1);
        return std::max<CalendarTime>(0, AtHourOn(next, hour) - now);
    }
    return HourReached(now, hour) ? 0 : AtHourOn(today, hour) - now;
}

// When the last check was completed, as far as the period is concerned.
CalendarTime PeriodStart(CalendarTime now, CalendarTime lastCompleted) {
    if (lastCompleted > now + kSecondsPerDay) return 0;  // a clock error: as if never
    return std::min(lastCompleted, now);                 // the clock was put back
}

CalendarTime SeveralTimesADayDelay(CalendarTime now, const NotifyOptions& options,
                                   const CheckHistory& history) {
    // A period past the range of the stored 32-bit "Last Notify" could never
    // fall due; capping it keeps the next moment within dates the C library
    // can still convert. A period of no hours would make every check due
    // again the moment it ends: the notifier would read the file over and
    // over.
    const std::uint32_t hoursBetwixt =
        options.HoursBetwixt == 0 ? kDefaults.HoursBetwixt : options.HoursBetwixt;
    const std::uint64_t period = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(hoursBetwixt) * kSecondsPerHour, UINT32_MAX);
    const CalendarTime last = PeriodStart(now, history.LastCompleted);
    const bool due = last == 0 || static_cast<std::uint64_t>(now - last) >= period;
    const CalendarTime earliest = due ? now : last + static_cast<CalendarTime>(period);
    return std::max<CalendarTime>(0, FirstAllowedMoment(earliest, options) - now);
}
}  // namespace

std::optional<CalendarDate> DayWhoseHourHasCome(CalendarTime t, const NotifyOptions& options) {
    if (!HourReached(t, OnceADayHour(options))) return std::nullopt;
    return LocalDateOf(t);
}

CheckHistory AfterCompletedCheck(CheckHistory known, std::optional<CalendarDate> begunFor,
                                 CalendarTime completed, const NotifyOptions& options) {
    const std::optional<CalendarDate> day =
        begunFor ? begunFor : DayWhoseHourHasCome(completed, options);
    if (day) AddDayChecked(known.DaysChecked, *day);
    known.LastCompleted = completed;
    return known;
}

CheckHistory AsSeenAt(CheckHistory known, CalendarTime now) {
    known.LastCompleted = PeriodStart(now, known.LastCompleted);
    known.DaysChecked = PlausibleDaysChecked(known, LocalDateOf(now));
    return known;
}

CheckHistory WithLastNotify(CheckHistory known, CalendarTime lastNotify, CalendarTime now) {
    if (lastNotify == 0 || lastNotify > now + kSecondsPerDay) return known;
    known.LastCompleted = std::max(known.LastCompleted, lastNotify);
    AddDayChecked(known.DaysChecked, LocalDateOf(lastNotify));
    return known;
}

CalendarTime NextCheckDelay(CalendarTime now, const NotifyOptions& options,
                            const CheckHistory& history) {
    return options.OnceADay ? OnceADayDelay(now, options, history)
                            : SeveralTimesADayDelay(now, options, history);
}

unsigned long TimerStepMs(CalendarTime delaySeconds) {
    if (delaySeconds <= 0) return 0;
    const CalendarTime longestSeconds = kLongestTimerStepMs / 1000;
    return delaySeconds > longestSeconds ? kLongestTimerStepMs
                                         : static_cast<unsigned long>(delaySeconds * 1000);
}
