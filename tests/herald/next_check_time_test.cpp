/*
 * Checks NextCheckDelay, which works out the seconds from now until the next check from the notify
 * options and the check history, and TimerStepMs, which turns such a delay into a single timer
 * interval in milliseconds. At builds each moment from a local wall-clock time through FromLocal,
 * so expected delays are differences of local moments. A local NextCheckDelay overload supplies a
 * history that knows only the stored last notify. The cases cover the window of hours,
 * round-the-clock periods, once a day, out-of-range hours and periods, a clock set back, and
 * daylight-saving changes under a TZ rule set for the test.
 */
#include "next_check_time.h"

#include <gtest/gtest.h>

#include <utility>

#include "calendar.h"
#include "scoped_time_zone.h"

namespace {

// A last notify of 0 is read as never checked.
constexpr CalendarTime kNever = 0;

CalendarTime At(int month, int day, int hour, int minute = 0, int second = 0) {
    return FromLocal({2026, month, day, hour, minute, second});
}

NotifyOptions BetweenEightAndTwenty(int hoursBetwixt = 2) {
    NotifyOptions options;
    options.HoursBetwixt = hoursBetwixt;
    options.StartHour = 8;
    options.StopHour = 20;
    options.Go24Hrs = false;
    return options;
}

NotifyOptions OnceADayAt(int hour) {
    NotifyOptions options;
    options.OnceADay = true;
    options.OnceADayHour = hour;
    return options;
}

// The delay a notifier computes that knows only the stored "Last Notify", as
// at its start.
CalendarTime NextCheckDelay(CalendarTime now, const NotifyOptions& options,
                            CalendarTime lastNotify) {
    // The inner call passes a CheckHistory, so it resolves to the library overload rather than to
    // this one; that history knows only lastNotify.
    return NextCheckDelay(now, options, WithLastNotify({}, lastNotify, now));
}

TEST(NextCheckTime, SeveralTimesADayWithinTheWindowOfHours) {
    struct Case {
        const char* story;
        CalendarTime now, last, next;
    };
    // Worked case: at 10:00, with the last check at 9:30 and a 2-hour period, the next is 11:30, a
    // delay of 5400 s. A last check at 11:00, an hour ahead of now, counts as made at 10:00, so
    // the next is 12:00.
    const Case cases[] = {
        {"never checked, inside the window: at once", At(12, 20, 10), kNever, At(12, 20, 10)},
        {"never checked, before the window", At(12, 20, 6), kNever, At(12, 20, 8)},
        {"never checked, after the window", At(12, 20, 22), kNever, At(12, 21, 8)},
        {"period not over", At(12, 20, 10), At(12, 20, 9, 30), At(12, 20, 11, 30)},
        {"period ends after the stop hour", At(12, 20, 19, 30), At(12, 20, 19), At(12, 21, 8)},
        {"the stop hour itself is inside", At(12, 20, 19, 30), At(12, 20, 18), At(12, 20, 20)},
        {"period ends before the start hour: that day's start, not the next", At(12, 20, 5, 10),
         At(12, 20, 5), At(12, 20, 8)},
        {"last check an hour ahead: the clock was put back, so it counts as made now",
         At(12, 20, 10), At(12, 20, 11), At(12, 20, 12)},
        {"last check over a day ahead: a clock error, as if never", At(12, 20, 10),
         At(12, 21, 10, 0, 1), At(12, 20, 10)},
    };
    for (const Case& c : cases) {
        // Each case gives the expected moment; the delay is its distance from now.
        EXPECT_EQ(NextCheckDelay(c.now, BetweenEightAndTwenty(), c.last), c.next - c.now)
            << c.story;
    }
    NotifyOptions untilMidnight = BetweenEightAndTwenty();
    untilMidnight.StopHour = 24;
    EXPECT_EQ(NextCheckDelay(At(12, 20, 23, 30), untilMidnight, kNever), 0)
        << "a stop hour of 24 is midnight, inside the window until then";
    // Last check at 19:00 with a 24-hour period: due at 19:00 the next day, which lies inside 8 to
    // 20, so the delay is 23.5 hours.
    EXPECT_EQ(NextCheckDelay(At(12, 20, 19, 30), BetweenEightAndTwenty(24), At(12, 20, 19)),
              At(12, 21, 19) - At(12, 20, 19, 30))
        << "a period of a day waits for the same hour tomorrow, never less";
}

TEST(NextCheckTime, SeveralTimesADayAroundTheClock) {
    NotifyOptions options;  // every 2 hours, around the clock
    EXPECT_EQ(NextCheckDelay(At(12, 20, 3), options, kNever), 0);
    EXPECT_EQ(NextCheckDelay(At(12, 20, 3), options, At(12, 20, 2)), 3600);
    // The last check at 23:00 plus 2 hours is 1:00 the next day, 5400 s after 23:30; no window
    // holds it back at midnight.
    EXPECT_EQ(NextCheckDelay(At(12, 20, 23, 30), options, At(12, 20, 23)), 5400);
    options.HoursBetwixt = 0;  // would check again and again: counts as the default
    // A last check at 3:00 itself makes the next due at 5:00, 7200 s on.
    EXPECT_EQ(NextCheckDelay(At(12, 20, 3), options, At(12, 20, 3)), 7200);
    EXPECT_EQ(NextCheckDelay(At(12, 20, 3), options, kNever), 0);
}

TEST(NextCheckTime, AnAbsurdPeriodNeverFallsDueButStillSchedules) {
    for (const bool go24Hrs : {true, false}) {
        NotifyOptions options = BetweenEightAndTwenty(-1);  // 0xFFFFFFFF hours stored
        options.Go24Hrs = go24Hrs;
        const CalendarTime delay = NextCheckDelay(At(12, 20, 10), options, At(12, 20, 9));
        // Over a century away, far beyond any single timer step, so TimerStepMs must cap it.
        EXPECT_GT(delay, 100LL * 365 * 86400) << "go24Hrs=" << go24Hrs;
        EXPECT_EQ(TimerStepMs(delay), kLongestTimerStepMs);
    }
}

// Hours reach the notifier from the registry and from other programs'
// messages, whatever their value; one that no clock shows must neither stop
// the checks nor make them run again and again.
TEST(NextCheckTime, AnHourNoClockShowsCountsAsItsDefault) {
    struct Case {
        const char* field;
        // A pointer to member lets one loop overwrite each hour field in turn.
        std::uint32_t NotifyOptions::*hour;
        bool onceADay;
    };
    const Case fields[] = {
        {"start hour", &NotifyOptions::StartHour, false},
        {"stop hour", &NotifyOptions::StopHour, false},
        {"once-a-day hour", &NotifyOptions::OnceADayHour, true},
    };
    const std::pair<CalendarTime, CalendarTime> moments[] = {
        {At(12, 20, 6), kNever},          {At(12, 20, 10), At(12, 20, 9, 30)},
        {At(12, 20, 10), At(12, 20, 10)}, {At(12, 20, 19, 30), At(12, 20, 19)},
        {At(12, 20, 22), At(12, 20, 21)},
    };
    for (const Case& c : fields) {
        NotifyOptions defaults = BetweenEightAndTwenty();
        defaults.OnceADay = c.onceADay;
        // Values no clock shows, including negatives and the lowest int, are converted into the
        // unsigned field.
        for (const int hostile : {-1, 25, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
            NotifyOptions options = defaults;
            options.*c.hour = hostile;
            for (const auto& [now, last] : moments) {
                // The expected delays come from the same moments with the field as in defaults, so
                // any odd hour must behave exactly like that value.
                EXPECT_EQ(NextCheckDelay(now, options, last), NextCheckDelay(now, defaults, last))
                    << c.field << " " << hostile << " at " << now - At(12, 20, 0);
            }
        }
    }
}

// Each day's check is due at its hour; one missed while the computer was off,
// asleep or set forward runs as soon as the notifier looks again, once.
TEST(NextCheckTime, OnceADayChecksEachDayAtItsHourOrAsSoonAsItPassedUnchecked) {
    struct Case {
        const char* story;
        int hour;
        CalendarTime now, last, delay;
    };
    // From 11:56 to the next day's 12:00 is a day and four minutes, which is this constant less
    // 60.
    const CalendarTime dayAndFiveMinutes = 24 * 3600 + 300;
    // At 11:54:59 the delay of 301 s lands on 12:00 itself, while from 11:55 the hour counts as
    // reached and the delay is 0. With the check done at 12:00 and now 13:00, the next is
    // tomorrow's 12:00, 23 hours on. A clock set back to 11:00 after a 12:05 check also waits for
    // tomorrow's 12:00, which is 25 hours.
    const Case cases[] = {
        {"an hour ahead", 12, At(12, 20, 11), kNever, 3600},
        {"an hour ahead, checked yesterday", 12, At(12, 20, 11), At(12, 19, 12), 3600},
        {"just over five minutes ahead", 12, At(12, 20, 11, 54, 59), kNever, 301},
        {"five minutes ahead: counts as reached", 12, At(12, 20, 11, 55), kNever, 0},
        {"passed, never checked", 12, At(12, 20, 13), kNever, 0},
        {"passed, checked yesterday (logged on late)", 12, At(12, 20, 13), At(12, 19, 12), 0},
        {"passed, checked days ago (back from holiday)", 12, At(12, 20, 23), At(12, 2, 12), 0},
        {"passed, checked at the hour", 12, At(12, 20, 13), At(12, 20, 12), 23 * 3600},
        {"passed, checked when the alert was closed", 12, At(12, 20, 18), At(12, 20, 17, 30),
         18 * 3600},
        {"checked a moment early", 12, At(12, 20, 11, 56), At(12, 20, 11, 55, 30),
         dayAndFiveMinutes - 60},
        {"checked exactly five minutes before the hour: today's", 12, At(12, 20, 12, 30),
         At(12, 20, 11, 55), 23 * 3600 + 1800},
        {"checked that morning, asked for: today's all the same", 12, At(12, 20, 13), At(12, 20, 9),
         23 * 3600},
        {"checked the evening before: not today's", 12, At(12, 20, 13), At(12, 19, 23, 59), 0},
        {"the clock put back after today's check", 12, At(12, 20, 12, 2), At(12, 20, 12, 5),
         24 * 3600 - 120},
        {"the clock put back over the hour after today's check", 12, At(12, 20, 11),
         At(12, 20, 12, 5), 25 * 3600},
        {"the clock put back over midnight after the coming day's check", 0, At(12, 20, 23, 50),
         At(12, 21, 0, 10), 24 * 3600 + 600},
        {"a last check over a day ahead is a clock error", 12, At(12, 20, 13), At(12, 21, 14), 0},
        {"midnight's check ran", 0, At(12, 20, 0, 30), At(12, 20, 0), 23 * 3600 + 1800},
        {"hour 24 is midnight's, every day", 24, At(12, 20, 0, 30), At(12, 20, 0),
         23 * 3600 + 1800},
        {"midnight's alert closed late that evening: the coming day still checks", 0,
         At(12, 20, 23, 57), At(12, 20, 23, 57), 180},
        {"made up just before midnight: the coming day's comes at midnight", 0, At(12, 20, 23, 56),
         At(12, 20, 23, 55, 30), 4 * 60},
    };
    for (const Case& c : cases) {
        NotifyOptions options = OnceADayAt(c.hour);
        options.Go24Hrs = false;  // the window of hours has no say once a day
        // A start hour of 14 puts the checks at 0:00 and 12:00 before the window, so delays of 0
        // at those hours show the window is ignored once a day.
        options.StartHour = 14;
        EXPECT_EQ(NextCheckDelay(c.now, options, c.last), c.delay) << c.story;
    }
}

#ifndef _WIN32
// Natively only: the Windows C runtime reads just the zone names from TZ and
// applies fixed, long outdated daylight-saving dates.
TEST(NextCheckTime, TomorrowsHourIsTakenOnTomorrowsDateAcrossAChangeOfTheClocks) {
    // POSIX TZ rule: standard time five hours west of UTC, with daylight time from the second
    // Sunday of March to the first Sunday of November.
    ScopedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    // Clocks go forward at 2:00 on 8 March 2026 and back on 1 November 2026.
    const CalendarTime springEve = At(3, 7, 22);
    // From 22:00, the next window start is 8:00 the next morning: 10 wall-clock hours, one of them
    // skipped, so 9 real hours.
    const CalendarTime springCheck =
        springEve + NextCheckDelay(springEve, BetweenEightAndTwenty(), kNever);
    const LocalDateTime spring = ToLocal(springCheck);
    EXPECT_EQ(spring.Day, 8);
    EXPECT_EQ(spring.Hour, 8);
    EXPECT_EQ(springCheck - springEve, 9 * 3600);

    const CalendarTime autumnDay = At(10, 31, 13);
    const CalendarTime autumnDelay = NextCheckDelay(autumnDay, OnceADayAt(12), At(10, 31, 12));
    // Landing on hour 12 shows that the next hour was taken on the next date, not by adding a
    // fixed count of hours.
    EXPECT_EQ(ToLocal(autumnDay + autumnDelay).Hour, 12);
    EXPECT_EQ(autumnDelay, 24 * 3600);  // 23 clock hours plus the hour given back
}

// Where the clocks go back, the hour before the change comes twice; a check
// in its first pass is that day's, and the second pass brings no other,
// whichever of the two the C library takes the hour to name.
TEST(NextCheckTime, OnceADayAtAnHourTheClocksRepeatChecksOnItsFirstPassOnly) {
    struct Zone {
        const char* name;
        const char* tz;
        int month, day, repeatedHour;
    };
    const Zone zones[] = {
        {"New York", "EST5EDT,M3.2.0,M11.1.0", 11, 1, 1},
        {"Central Europe", "CET-1CEST,M3.5.0,M10.5.0/3", 10, 25, 2},
    };
    for (const Zone& zone : zones) {
        ScopedTimeZone tz(zone.tz);
        const NotifyOptions options = OnceADayAt(zone.repeatedHour);
        // The hour before the repeated one is unambiguous, so its minute 10 plus an hour lands in
        // the first pass of the repeated hour.
        const CalendarTime firstPass =
            FromLocal({2026, zone.month, zone.day, zone.repeatedHour - 1, 10, 0}) + 3600;
        ASSERT_EQ(ToLocal(firstPass).Hour, zone.repeatedHour) << zone.name;
        // A minute later is still the first pass; an hour later is the second pass, which shows
        // the same wall time again. Both must wait for the next day's hour.
        for (const CalendarTime now : {firstPass + 60, firstPass + 3600}) {
            const LocalDateTime next = ToLocal(now + NextCheckDelay(now, options, firstPass));
            EXPECT_EQ(next.Day, zone.day + 1) << zone.name;
            EXPECT_EQ(next.Hour, zone.repeatedHour) << zone.name;
        }
    }
}
#endif

// Never checked, a check is due: it runs at once exactly when `now` is inside
// the window of hours.
bool IsWithinNotifyWindow(CalendarTime now, const NotifyOptions& options) {
    // With a last notify of never, only the window of hours can delay the check.
    return NextCheckDelay(now, options, kNever) == 0;
}

TEST(NextCheckTime, TheWindowOfHoursIncludesBothEnds) {
    const NotifyOptions options = BetweenEightAndTwenty();
    // Both ends count: 8:00:00 and 20:00:00 are inside, while a second beyond either end is not.
    EXPECT_FALSE(IsWithinNotifyWindow(At(12, 20, 7, 59, 59), options));
    EXPECT_TRUE(IsWithinNotifyWindow(At(12, 20, 8), options));
    EXPECT_TRUE(IsWithinNotifyWindow(At(12, 20, 20), options));
    EXPECT_FALSE(IsWithinNotifyWindow(At(12, 20, 20, 0, 1), options));
    // Default options run around the clock, so 3:00 is inside.
    EXPECT_TRUE(IsWithinNotifyWindow(At(12, 20, 3), NotifyOptions{}));
}

TEST(NextCheckTime, LongDelaysAreArmedInSteps) {
    EXPECT_EQ(TimerStepMs(0), 0ul);
    // Negative delays are clamped to zero.
    EXPECT_EQ(TimerStepMs(-5), 0ul);
    EXPECT_EQ(TimerStepMs(7200), 7200000ul);
    // 2147483 s is 2147483000 ms, still under 2^31 − 1 = 2147483647, so it passes unchanged; one
    // more second would exceed that and is capped.
    EXPECT_EQ(TimerStepMs(2147483), 2147483000ul);
    EXPECT_EQ(TimerStepMs(2147484), kLongestTimerStepMs);
    EXPECT_EQ(TimerStepMs(100LL * 86400), kLongestTimerStepMs);
}

}  // namespace
