// A year in the notifier's life: its check timer driven through every day of
// a year with daylight-saving changes, in time zones that shift their clocks
// forward and back, by half an hour and at midnight. The user sometimes has
// upcoming events (and leaves the alert open for a while) and sometimes not,
// and now and then logs off and on again, which restarts the notifier. Every
// check must fall inside the window of hours, no alert may follow another
// within the period, and no day may pass without its check.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calendar.h"
#include "check_schedule.h"
#include "scoped_time_zone.h"

namespace {

constexpr CalendarTime kMinute = 60;
constexpr CalendarTime kHour = 3600;
constexpr CalendarTime kOnceADayMargin = 5 * kMinute;

struct Zone {
    const char* name;
    const char* tz;
};

const Zone kZones[] = {
    {"New York", "EST5EDT,M3.2.0,M11.1.0"},
    {"Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"},
    {"Sydney (summer time over New Year)", "AEST-10AEDT,M10.1.0,M4.1.0/3"},
    {"Lord Howe (clocks move by half an hour)", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"},
    {"Santiago (clocks move at midnight)", "<-04>4<-03>,M9.1.6/24,M4.1.6/24"},
};

// Small deterministic generator, so a failure replays exactly.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    std::uint32_t Below(std::uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }

private:
    std::uint32_t state_;
};

// A check as the user saw it: when it ran and, if it showed an alert, when
// the user closed it.
struct Check {
    CalendarTime at;
    CalendarTime closedAt;
};

struct Life {
    std::vector<Check> checks;
    std::vector<CalendarTime> restarts;
};

// The notifier's check timer and "Last Notify", driven the way the running
// notifier drives them: arm from the schedule, wake in steps no longer than
// one timer can take, check, record the check when it found nothing or when
// its alert is closed, and arm again.
class SimulatedNotifier {
public:
    SimulatedNotifier(NotifyOptions options, CalendarTime start, std::uint32_t seed)
        : options_(options), now_(start), dice_(seed) {
        Arm();
    }

    // Runs until `end`; a restart (the user logging off and on) may come
    // between any two checks.
    Life RunUntil(CalendarTime end, CalendarTime longestAlert) {
        Life life;
        while (true) {
            const CalendarTime wake = now_ + TimerSeconds(dueAt_ - now_);
            if (dice_.Below(20) == 0) {
                // A fresh notifier reads "Last Notify" and arms.
                now_ += dice_.Below(static_cast<std::uint32_t>(wake - now_) + 1);
                life.restarts.push_back(now_);
                Arm();
                continue;
            }
            now_ = wake;
            if (now_ >= end) return life;
            if (now_ < dueAt_) {
                continue;  // a long delay, armed in steps
            }
            life.checks.push_back(RunCheck(longestAlert));
        }
    }

private:
    static CalendarTime TimerSeconds(CalendarTime delay) {
        return (static_cast<CalendarTime>(TimerStepMs(delay)) + 999) / 1000;
    }

    void Arm() { dueAt_ = now_ + NextCheckDelay(now_, options_, lastNotify_); }

    Check RunCheck(CalendarTime longestAlert) {
        Check check{now_, now_};
        if (dice_.Below(2) == 0) {  // events coming up: the alert stays until closed
            check.closedAt = now_ + dice_.Below(static_cast<std::uint32_t>(longestAlert) + 1);
            now_ = check.closedAt;
        }
        lastNotify_ = static_cast<std::uint32_t>(now_);  // stored as a 32-bit DWORD
        Arm();
        return check;
    }

    NotifyOptions options_;
    CalendarTime now_;
    CalendarTime dueAt_ = 0;
    CalendarTime lastNotify_ = 0;  // never
    Dice dice_;
};

struct Day {
    int year, month, day;
    friend auto operator<=>(const Day&, const Day&) = default;
};

Day DayOf(CalendarTime t) {
    const LocalDateTime local = ToLocal(t);
    return {local.Year, local.Month, local.Day};
}

CalendarTime SecondsIntoDay(CalendarTime t) {
    const LocalDateTime local = ToLocal(t);
    return local.Hour * kHour + local.Minute * kMinute + local.Second;
}

std::string Describe(CalendarTime t) {
    const LocalDateTime l = ToLocal(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", l.Year, l.Month, l.Day,
                  l.Hour, l.Minute, l.Second);
    return text;
}

// Every local date from the first to the last day of 2026.
std::vector<Day> DaysOf2026() {
    std::vector<Day> days;
    for (CalendarTime t = FromLocal({2026, 1, 1, 12, 0, 0}); DayOf(t).year == 2026;
         t = AtHour(t, 1, 12)) {
        days.push_back(DayOf(t));
    }
    return days;
}

std::map<Day, int> ChecksPerDay(const std::vector<Check>& checks) {
    std::map<Day, int> perDay;
    for (const Check& c : checks)
        ++perDay[DayOf(c.at)];
    return perDay;
}

// The notifier starts on the evening before New Year and runs through 2026.
Life RunTheYear(const NotifyOptions& options, CalendarTime longestAlert, std::uint32_t seed) {
    const CalendarTime start = FromLocal({2025, 12, 31, 18, 0, 0});
    const CalendarTime end = FromLocal({2027, 1, 1, 0, 0, 0});
    SimulatedNotifier notifier(options, start, seed);
    return notifier.RunUntil(end, longestAlert);
}

// Several checks a day. The period and the longest time an alert stays open
// fit into a day, so the schedule cannot drift past a whole day.
struct SeveralTimesCase {
    const char* story;
    int hoursBetwixt;
    int startHour;
    int stopHour;
    bool go24Hrs;
    CalendarTime longestAlert;
};

const SeveralTimesCase kSeveralTimes[] = {
    {"every 2 hours from 8 to 20", 2, 8, 20, false, 40 * kMinute},
    {"every hour around the clock's changes, 0 to 23", 1, 0, 23, false, 10 * kMinute},
    {"every 3 hours from 1 to 3, where the clocks change", 3, 1, 3, false, 30 * kMinute},
    {"every 5 hours from 9 to 17", 5, 9, 17, false, 2 * kHour},
    {"a window of one instant, 12 to 12", 2, 12, 12, false, 30 * kMinute},
    {"every 23 hours from 6 to 22", 23, 6, 22, false, 50 * kMinute},
    {"every 2 hours around the clock", 2, 8, 20, true, 40 * kMinute},
    {"every 12 hours around the clock", 12, 8, 20, true, 3 * kHour},
};

TEST(NotifierYear, SeveralTimesADayStaysInsideTheWindowKeepsThePeriodAndSkipsNoDay) {
    std::uint32_t seed = 1;
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.tz);
        for (const SeveralTimesCase& c : kSeveralTimes) {
            NotifyOptions options;
            options.HoursBetwixt = c.hoursBetwixt;
            options.StartHour = c.startHour;
            options.StopHour = c.stopHour;
            options.Go24Hrs = c.go24Hrs;
            const Life run = RunTheYear(options, c.longestAlert, seed++);
            SCOPED_TRACE(std::string(zone.name) + ", " + c.story);
            ASSERT_FALSE(run.checks.empty());

            for (std::size_t i = 0; i < run.checks.size(); ++i) {
                const Check& check = run.checks[i];
                if (!c.go24Hrs) {
                    const CalendarTime intoDay = SecondsIntoDay(check.at);
                    EXPECT_TRUE(intoDay >= c.startHour * kHour && intoDay <= c.stopHour * kHour)
                        << "check outside the window at " << Describe(check.at);
                }
                if (i > 0) {
                    EXPECT_GE(check.at - run.checks[i - 1].closedAt, c.hoursBetwixt * kHour)
                        << "check at " << Describe(check.at) << " within the period of the one at "
                        << Describe(run.checks[i - 1].at);
                }
            }
            const std::map<Day, int> perDay = ChecksPerDay(run.checks);
            for (const Day& day : DaysOf2026()) {
                EXPECT_TRUE(perDay.contains(day))
                    << "no check on " << day.year << "-" << day.month << "-" << day.day;
            }
        }
    }
}

// The days on which the notifier started less than five minutes before the
// once-a-day hour: such a start leaves the check for the same hour tomorrow,
// as a check that ran a moment early must not run again.
std::set<Day> DaysStartedJustBeforeTheHour(const std::vector<CalendarTime>& restarts, int hour) {
    std::set<Day> days;
    for (const CalendarTime restart : restarts) {
        const CalendarTime theHour = AtHour(restart, 0, hour);
        if (restart < theHour && restart + kOnceADayMargin >= theHour) days.insert(DayOf(restart));
    }
    return days;
}

TEST(NotifierYear, OnceADayChecksOnEveryDayOnceAtItsHour) {
    std::uint32_t seed = 1000;
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.tz);
        for (const int hour : {0, 1, 2, 3, 12, 23}) {
            NotifyOptions options;
            options.OnceADay = true;
            options.OnceADayHour = hour;
            options.Go24Hrs = false;  // has no say in this mode
            options.StartHour = 14;
            options.StopHour = 15;
            const Life run = RunTheYear(options, 3 * kHour, seed++);
            SCOPED_TRACE(std::string(zone.name) + ", once a day at " + std::to_string(hour));

            for (const Check& check : run.checks) {
                // On the day an hour is skipped the check comes when the
                // clocks have jumped over it.
                const CalendarTime intoDay = SecondsIntoDay(check.at);
                EXPECT_TRUE(intoDay >= hour * kHour && intoDay <= (hour + 1) * kHour)
                    << "check at " << Describe(check.at);
            }
            const std::map<Day, int> perDay = ChecksPerDay(run.checks);
            const std::set<Day> lateStarts = DaysStartedJustBeforeTheHour(run.restarts, hour);
            for (const Day& day : DaysOf2026()) {
                const auto found = perDay.find(day);
                EXPECT_EQ(found == perDay.end() ? 0 : found->second,
                          lateStarts.contains(day) ? 0 : 1)
                    << "checks on " << day.year << "-" << day.month << "-" << day.day;
            }
        }
    }
}

}  // namespace
