// A year in the notifier's life: the notifier's own scheduler driven through
// every day of a year with daylight-saving changes, in time zones that shift
// their clocks forward and back, by half an hour and at midnight. Around it
// the test plays the desktop: a timer that fires when due, an alert the user
// leaves open for a while, an events file now and then busy, options changed
// (also while an alert is open), log-offs, sleep, a clock stepped back and
// forward, the once-a-day hour moved and a settings store that for a while
// loses "Last Notify". At most one alert may be open, every scheduled check
// must keep to the window of hours and the period (or once a day to its
// day), no day may pass without its check, none may have two, and a check
// that fell due while the computer slept must run as soon as it wakes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "alert_text.h"
#include "calendar.h"
#include "check_state_machine.h"
#include "scoped_time_zone.h"

namespace {

constexpr CalendarTime kMinute = 60;
constexpr CalendarTime kHour = 3600;
constexpr CalendarTime kDay = 24 * kHour;
constexpr CalendarTime kOnceADayMargin = 5 * kMinute;
constexpr CalendarTime kMidnightGrace = 15;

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
    CalendarTime UpTo(CalendarTime most) { return Below(static_cast<std::uint32_t>(most) + 1); }

private:
    std::uint32_t state_;
};

std::string Describe(CalendarTime t) {
    const LocalDateTime l = ToLocal(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", l.Year, l.Month, l.Day,
                  l.Hour, l.Minute, l.Second);
    return text;
}

// Why the scheduler looked at the events file: its timer, its start or the
// return from time it did not see, or an open alert's refresh at midnight.
enum class Cause { Schedule, Return, MidnightRefresh };

// A look at the events file, as the user saw it.
struct Check {
    CalendarTime at;
    Cause cause;
    // The once-a-day hour when it ran, and the time the computer had been
    // awake by then, which only goes forward whatever the clock does.
    int hour;
    CalendarTime awake;
    // "Last Notify" when it ran: the completion of the check before.
    CalendarTime lastBefore;
    // The file was busy: nothing was read, nothing shown.
    bool busy = false;
    // The look before found the file busy: this one is a minute later,
    // whatever the window of hours says.
    bool retry = false;
    // Found nothing, or its alert was closed; an alert that went with a
    // log-off leaves its check undone.
    bool completed = false;
    // When it was completed, and the once-a-day hour then.
    CalendarTime completedAt = 0;
    int hourWhenCompleted = 0;
};

// How the world may disturb the notifier between two of its own events.
struct Disturbances {
    bool restarts = true;          // log off and straight on again
    bool optionsChanges = true;    // the options dialog's OK, the tray icon shown or hidden
    bool busyFile = true;          // the main program holds the file at the moment of a check
    CalendarTime longestAway = 0;  // asleep, logged off or the clock set forward: up to this
    bool clockSteps = false;       // the clock stepped back or forward by minutes to hours
    bool hourMoves = false;        // the once-a-day hour moved, also to one already passed
    bool lossyStore = false;       // for stretches, "Last Notify" is not kept
};

// A stretch of wall-clock time the computer was awake through, with no jump
// of the clock and one once-a-day hour.
struct AwakeStretch {
    CalendarTime from, to;
    int hour;
};

// A moment at which the notifier came back from time it did not see; the
// check that was due then must run at once.
struct Return {
    CalendarTime at;
    CalendarTime lastNotify;
    bool alertOpen;
    std::size_t checksBefore;
};

struct Life {
    std::vector<Check> checks;
    std::vector<Return> returns;
    std::vector<AwakeStretch> awake;
    int stackedAlerts = 0;
    int busyChecks = 0;
};

// The desktop around the scheduler: its timer, its alert window, its events
// file and the stored "Last Notify".
class SimulatedDesktop final : public CheckStateMachineHost {
public:
    SimulatedDesktop(CalendarTime start, CalendarTime longestAlert, std::uint32_t seed)
        : now_(start), longestAlert_(longestAlert), dice_(seed) {}

    void SetCheckTimer(unsigned long ms) override { timerAt_ = now_ + (ms + 999) / 1000; }
    void KillCheckTimer() override { timerAt_.reset(); }

    UpcomingEvents CollectUpcomingEvents(unsigned) override {
        const bool busy = disturbances_.busyFile && dice_.Below(12) == 0;
        // A look again after a busy one continues what that one was for.
        const bool retry = !life_.checks.empty() && life_.checks.back().busy;
        const Cause cause = retry ? life_.checks.back().cause : cause_;
        life_.checks.push_back({now_, cause, static_cast<int>(options_.OnceADayHour), awake_,
                                lastNotify_, busy, retry});
        if (busy) {
            ++life_.busyChecks;
            return {{}, {}, true};
        }
        if (dice_.Below(2) == 0) return {{"Ann Lee's 30th Birthday is TODAY!"}, {}, false};
        Complete(life_.checks.back());
        return {};
    }

    bool ShowAlert(const std::vector<std::string>&, bool) override {
        if (alertClosesAt_) ++life_.stackedAlerts;
        alertCheck_ = life_.checks.size() - 1;
        alertClosesAt_ = now_ + dice_.UpTo(longestAlert_);
        alertMadeOn_ = ToLocal(now_);
        midnightRefreshAt_ = now_ + SecondsToMidnight(now_) + kMidnightGrace;
        return true;
    }
    bool IsAlertOpen() const override { return alertClosesAt_.has_value(); }
    void CloseAlert() override { CloseAlertAsUserDid(); }

    void ReportFailureLater(const std::string&) override {}

    CalendarTime ReadLastNotify() override { return lastNotify_; }
    // Stored as the registry's 32-bit DWORD, unless the store is losing it.
    void WriteLastNotify(CalendarTime when) override {
        if (!storeLoses_) lastNotify_ = static_cast<std::uint32_t>(when);
    }

    void EnterBusyMode() override {}
    void EnterIdleMode() override {}

    Life Run(const NotifyOptions& options, const Disturbances& disturbances, CalendarTime end) {
        options_ = options;
        disturbances_ = disturbances;
        end_ = end;
        Advance(now_);
        stretchFrom_ = now_;
        StartNotifier();
        while (now_ < end) {
            const CalendarTime disturbance = now_ + 1 + dice_.UpTo(30 * kHour);
            const CalendarTime next = NextOwnEvent().value_or(disturbance);
            if (disturbance < next) {
                Advance(disturbance);
                Disturb();
            } else {
                Advance(next);
                RunOwnEvent();
            }
        }
        EndStretch();
        return life_;
    }

private:
    std::optional<CalendarTime> NextOwnEvent() const {
        std::optional<CalendarTime> next = timerAt_;
        for (const auto& at : {alertClosesAt_, midnightRefreshAt_}) {
            if (at && (!next || *at < *next)) next = at;
        }
        return next;
    }

    // Time passes: the clock and the time awake go forward together.
    void Advance(CalendarTime to) {
        awake_ += to - now_;
        SetClock(to);
    }

    void SetClock(CalendarTime to) {
        now_ = to;
        pin_.reset();
        pin_ = std::make_unique<PinnedClock>(now_);
    }

    void RunOwnEvent() {
        if (alertClosesAt_ && now_ == *midnightRefreshAt_) {
            CloseAlertAsUserDid();
            cause_ = Cause::MidnightRefresh;
            scheduler_->RefreshAfterMidnight();
            cause_ = Cause::Schedule;
        } else if (alertClosesAt_ && now_ == *alertClosesAt_) {
            CloseAlertAsUserDid();
        } else if (timerAt_ && now_ == *timerAt_) {
            timerAt_.reset();
            scheduler_->OnCheckTimer();
        }
    }

    void Disturb() {
        switch (dice_.Below(7)) {
            case 0:
                if (disturbances_.restarts) RestartNotifier(0);
                break;
            case 1:
                if (disturbances_.optionsChanges) ChangeOptions();
                break;
            case 2:
            case 3:
                if (disturbances_.longestAway > 0) GoAway();
                break;
            case 4:
                if (disturbances_.clockSteps) StepTheClock();
                break;
            case 5:
                if (disturbances_.hourMoves) MoveTheHour();
                break;
            case 6:
                if (disturbances_.lossyStore) storeLoses_ = !storeLoses_;
                break;
        }
    }

    void EndStretch() {
        life_.awake.push_back({stretchFrom_, now_, static_cast<int>(options_.OnceADayHour)});
        stretchFrom_ = now_;
    }

    // The user or the time service sets the clock: the timers count the time
    // they saw, so each is due at the same moment of that time, and the
    // notifier hears of the change.
    void StepTheClock() {
        const CalendarTime step = 1 + dice_.UpTo(3 * kHour);
        const CalendarTime by = dice_.Below(2) == 0 ? -step : step;
        EndStretch();
        for (std::optional<CalendarTime>* at : {&timerAt_, &alertClosesAt_, &midnightRefreshAt_}) {
            if (*at) **at += by;
        }
        SetClock(now_ + by);
        stretchFrom_ = now_;
        RearmMidnightRefresh();
        cause_ = Cause::Return;
        scheduler_->AfterClockJump();
        RunDueTimer();
    }

    // The options dialog sends the new once-a-day hour, passed or not.
    void MoveTheHour() {
        EndStretch();
        options_.OnceADayHour = static_cast<int>(dice_.Below(24));
        scheduler_->Options().OnceADayHour = options_.OnceADayHour;
        cause_ = Cause::Return;
        scheduler_->Rearm();
        RunDueTimer();
    }

    void StartNotifier() {
        scheduler_ = std::make_unique<CheckStateMachine>(*this, options_);
        timerAt_.reset();
        cause_ = Cause::Return;
        scheduler_->Rearm();
        RunDueTimer();
    }

    // A timer armed with no delay fires before anything else can happen.
    void RunDueTimer() {
        if (timerAt_ == now_) RunOwnEvent();
        cause_ = Cause::Schedule;
    }

    // Logging off ends the notifier with its alert, and logging on starts a
    // fresh one, which knows only "Last Notify".
    void RestartNotifier(CalendarTime away) {
        CloseAlertWindow();
        timerAt_.reset();
        SetClock(now_ + away);
        NoteReturn();
        StartNotifier();
    }

    // What the options dialog's OK and the tray send: each arms the timer
    // anew, whether or not an alert is open.
    void ChangeOptions() {
        switch (dice_.Below(3)) {
            case 0:
                scheduler_->Rearm();
                break;
            case 1:
                scheduler_->AfterClockJump();
                break;
            case 2:
                scheduler_->TurnOn();
                break;
        }
    }

    // Hours the notifier does not see: the computer asleep, the user logged
    // off, or the clock set forward. Timers count the time they saw, so
    // every timer is due that much later.
    void GoAway() {
        const CalendarTime away = 1 + dice_.UpTo(disturbances_.longestAway);
        EndStretch();
        if (dice_.Below(3) == 0 && disturbances_.restarts) {
            RestartNotifier(away);
            stretchFrom_ = now_;
            return;
        }
        for (std::optional<CalendarTime>* at : {&timerAt_, &alertClosesAt_, &midnightRefreshAt_}) {
            if (*at) **at += away;
        }
        SetClock(now_ + away);
        stretchFrom_ = now_;
        NoteReturn();
        RearmMidnightRefresh();
        cause_ = Cause::Return;
        scheduler_->AfterClockJump();
        RunDueTimer();
    }

    // As the alert window does after a clock change: refresh at the coming
    // midnight, or at once when its day has passed.
    void RearmMidnightRefresh() {
        if (!alertClosesAt_) return;
        const LocalDateTime today = ToLocal(now_);
        const bool sameDay = today.Year == alertMadeOn_->Year &&
                             today.Month == alertMadeOn_->Month && today.Day == alertMadeOn_->Day;
        midnightRefreshAt_ = sameDay ? now_ + SecondsToMidnight(now_) + kMidnightGrace : now_;
    }

    void NoteReturn() {
        if (now_ >= end_) return;
        life_.returns.push_back({now_, lastNotify_, IsAlertOpen(), life_.checks.size()});
    }

    void CloseAlertAsUserDid() {
        Complete(life_.checks[alertCheck_]);
        CloseAlertWindow();
        scheduler_->AlertClosed();
    }

    void Complete(Check& check) const {
        check.completed = true;
        check.completedAt = now_;
        check.hourWhenCompleted = options_.OnceADayHour;
    }

    void CloseAlertWindow() {
        alertClosesAt_.reset();
        midnightRefreshAt_.reset();
        alertMadeOn_.reset();
    }

    CalendarTime now_;
    CalendarTime awake_ = 0;
    CalendarTime stretchFrom_ = 0;
    bool storeLoses_ = false;
    CalendarTime end_ = 0;
    CalendarTime longestAlert_;
    Dice dice_;
    NotifyOptions options_;
    Disturbances disturbances_;
    std::unique_ptr<PinnedClock> pin_;
    std::unique_ptr<CheckStateMachine> scheduler_;
    std::optional<CalendarTime> timerAt_;
    std::optional<CalendarTime> alertClosesAt_;
    std::optional<CalendarTime> midnightRefreshAt_;
    std::optional<LocalDateTime> alertMadeOn_;
    std::size_t alertCheck_ = 0;
    CalendarTime lastNotify_ = 0;  // never
    Cause cause_ = Cause::Schedule;
    Life life_;
};

struct Day {
    int year, month, day;
    friend auto operator<=>(const Day&, const Day&) = default;
};

Day DayOf(CalendarTime t) {
    const LocalDateTime local = ToLocal(t);
    return {local.Year, local.Month, local.Day};
}

std::string Describe(const Day& day) {
    return std::to_string(day.year) + "-" + std::to_string(day.month) + "-" +
           std::to_string(day.day);
}

CalendarTime SecondsIntoDay(CalendarTime t) {
    const LocalDateTime local = ToLocal(t);
    return local.Hour * kHour + local.Minute * kMinute + local.Second;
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

// The notifier starts on the evening before New Year and runs through 2026.
Life LiveTheYear(const NotifyOptions& options, const Disturbances& disturbances,
                 CalendarTime longestAlert, std::uint32_t seed) {
    const CalendarTime start = FromLocal({2025, 12, 31, 18, 0, 0});
    const CalendarTime end = FromLocal({2027, 1, 1, 0, 0, 0});
    SimulatedDesktop desktop(start, longestAlert, seed);
    return desktop.Run(options, disturbances, end);
}

// Within the window of hours, or up to `slack` after its end.
bool InWindow(CalendarTime t, const NotifyOptions& options, CalendarTime slack = 0) {
    const CalendarTime intoDay = SecondsIntoDay(t);
    return options.Go24Hrs ||
           (intoDay >= options.StartHour * kHour && intoDay <= options.StopHour * kHour + slack);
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

NotifyOptions SeveralTimesOptions(const SeveralTimesCase& c) {
    NotifyOptions options;
    options.HoursBetwixt = c.hoursBetwixt;
    options.StartHour = c.startHour;
    options.StopHour = c.stopHour;
    options.Go24Hrs = c.go24Hrs;
    return options;
}

// Scheduled checks keep to the window and never come within the period of
// the check before; the midnight refresh of an open alert may come at any
// hour. Never two alerts at once.
void ExpectWindowAndPeriodKept(const Life& life, const NotifyOptions& options) {
    EXPECT_EQ(life.stackedAlerts, 0) << "an alert opened while another was open";
    for (const Check& check : life.checks) {
        if (check.cause == Cause::MidnightRefresh) continue;
        EXPECT_TRUE(InWindow(check.at, options, check.retry ? 15 * kMinute : 0))
            << "check outside the window at " << Describe(check.at);
        if (check.lastBefore != 0) {
            EXPECT_GE(check.at - check.lastBefore, options.HoursBetwixt * kHour)
                << "check at " << Describe(check.at) << " within the period of the one at "
                << Describe(check.lastBefore);
        }
    }
}

TEST(NotifierYear, SeveralTimesADayStaysInsideTheWindowKeepsThePeriodAndSkipsNoDay) {
    std::uint32_t seed = 1;
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.tz);
        for (const SeveralTimesCase& c : kSeveralTimes) {
            const NotifyOptions options = SeveralTimesOptions(c);
            const Life life = LiveTheYear(options, Disturbances{}, c.longestAlert, seed++);
            SCOPED_TRACE(std::string(zone.name) + ", " + c.story);
            ASSERT_FALSE(life.checks.empty());
            EXPECT_GT(life.busyChecks, 0) << "the events file was never busy";
            ExpectWindowAndPeriodKept(life, options);

            std::map<Day, int> perDay;
            for (const Check& check : life.checks) {
                if (!check.busy) ++perDay[DayOf(check.at)];
            }
            for (const Day& day : DaysOf2026()) {
                EXPECT_TRUE(perDay.contains(day)) << "no check on " << Describe(day);
            }
        }
    }
}

// Whether the once-a-day hour of t's own date had come at t, on the wall
// clock or up to five minutes ahead.
bool HourHadCome(CalendarTime t, int hour) {
    const Day date = DayOf(t);
    return ToLocal(t).Hour >= hour ||
           t + kOnceADayMargin >= FromLocal({date.year, date.month, date.day, hour, 0, 0});
}

// Once a day, a completed check is the check of the day it began on, when
// that day's hour had come; else of the day it was completed on, when that
// day's hour had come by then; else of no day.
std::optional<Day> CountedDayOf(const Check& check) {
    if (HourHadCome(check.at, check.hour)) return DayOf(check.at);
    if (HourHadCome(check.completedAt, check.hourWhenCompleted)) return DayOf(check.completedAt);
    return std::nullopt;
}

// Completed checks by the day they count for. A midnight refresh, also one
// brought forward by a clock put back over midnight, is the open alert
// brought up to date, not another alert.
std::map<Day, int> CompletedChecksPerDay(const Life& life) {
    std::map<Day, int> perDay;
    for (const Check& check : life.checks) {
        if (!check.completed || check.cause == Cause::MidnightRefresh) continue;
        if (const std::optional<Day> day = CountedDayOf(check)) ++perDay[*day];
    }
    return perDay;
}

// The days on which a look read the file (its alert may have gone with a
// log-off before the user closed it) or a check was completed, refreshes too.
std::set<Day> DaysWithACheck(const Life& life) {
    std::set<Day> days;
    for (const Check& check : life.checks) {
        if (!check.busy) days.insert(DayOf(check.at));
        if (check.completed) days.insert(DayOf(check.completedAt));
    }
    return days;
}

// The days on which the computer was awake, without a jump of the clock, for
// at least `stretch` from the once-a-day hour on.
std::vector<Day> DaysAwakeAfterTheHour(const Life& life, CalendarTime stretch) {
    std::vector<Day> days;
    for (const AwakeStretch& awake : life.awake) {
        for (CalendarTime noon = AtHour(awake.from, 0, 12); noon < awake.to + kDay;
             noon = AtHour(noon, 1, 12)) {
            const Day day = DayOf(noon);
            const CalendarTime from =
                std::max(awake.from, FromLocal({day.year, day.month, day.day, awake.hour, 0, 0}));
            const CalendarTime to =
                std::min(awake.to, FromLocal({day.year, day.month, day.day + 1, 0, 0, 0}));
            if (to - from >= stretch && day.year == 2026) days.push_back(day);
        }
    }
    return days;
}

// Looks that read the file within the same hour of time awake.
int MostChecksInAnHour(const Life& life) {
    int most = 0;
    for (std::size_t first = 0; first < life.checks.size(); ++first) {
        int inHour = 0;
        for (std::size_t i = first;
             i < life.checks.size() && life.checks[i].awake < life.checks[first].awake + kHour;
             ++i) {
            if (!life.checks[i].busy) ++inHour;
        }
        most = std::max(most, inHour);
    }
    return most;
}

NotifyOptions OnceADayOptions(int hour) {
    NotifyOptions options;
    options.OnceADay = true;
    options.OnceADayHour = hour;
    options.Go24Hrs = false;  // has no say in this mode
    options.StartHour = 14;
    options.StopHour = 15;
    return options;
}

TEST(NotifierYear, OnceADayChecksOnEveryDayOnceAtItsHour) {
    std::uint32_t seed = 1000;
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.tz);
        for (const int hour : {0, 1, 2, 3, 12, 23}) {
            const Life life = LiveTheYear(OnceADayOptions(hour), Disturbances{}, 3 * kHour, seed++);
            SCOPED_TRACE(std::string(zone.name) + ", once a day at " + std::to_string(hour));
            EXPECT_EQ(life.stackedAlerts, 0) << "an alert opened while another was open";

            for (const Check& check : life.checks) {
                if (check.cause != Cause::Schedule) continue;
                // At the hour, up to five minutes early after a start just
                // before it, or after minutes of a busy file. On the day an
                // hour is skipped the check comes when the clocks have jumped
                // over it, and of an hour that comes twice either may be it.
                CalendarTime late = SecondsIntoDay(check.at) - hour * kHour;
                if (late > 12 * kHour) late -= 24 * kHour;  // before midnight's hour
                EXPECT_TRUE(late >= -kOnceADayMargin && late <= kHour + 20 * kMinute)
                    << "check at " << Describe(check.at);
            }
            for (const auto& [day, count] : CompletedChecksPerDay(life)) {
                EXPECT_LE(count, 1) << "checks for " << Describe(day);
            }
            const std::set<Day> checked = DaysWithACheck(life);
            for (const Day& day : DaysOf2026()) {
                EXPECT_TRUE(checked.contains(day)) << "no check on " << Describe(day);
            }
        }
    }
}

// Whether, by the stored "Last Notify", a check was due when the notifier
// came back.
bool WasDue(const Return& r, const NotifyOptions& options) {
    if (options.OnceADay) {
        // Today's hour reached, and no check completed today.
        const CalendarTime today = AtHour(r.at, 0, options.OnceADayHour);
        const bool hourReached = ToLocal(r.at).Hour >= static_cast<int>(options.OnceADayHour) ||
                                 r.at + kOnceADayMargin >= today;
        return hourReached && (r.lastNotify == 0 || DayOf(r.lastNotify) < DayOf(r.at));
    }
    const bool periodOver =
        static_cast<std::uint32_t>(r.at - r.lastNotify) >= options.HoursBetwixt * kHour;
    return periodOver && InWindow(r.at, options);
}

// The computer asleep for up to two days, the user logged off, the clock set
// forward: when the notifier sees the time again, a check that fell due
// meanwhile runs at once, once.
TEST(NotifierYear, ACheckThatFellDueWhileAwayRunsOnReturnAndNothingIsDoubled) {
    struct Case {
        const char* story;
        NotifyOptions options;
        CalendarTime longestAlert;
    };
    const Case cases[] = {
        {"every 2 hours from 8 to 20", SeveralTimesOptions(kSeveralTimes[0]), 40 * kMinute},
        {"every 12 hours around the clock", SeveralTimesOptions(kSeveralTimes[7]), 3 * kHour},
        {"once a day at 12", OnceADayOptions(12), 3 * kHour},
        {"once a day at 0", OnceADayOptions(0), 3 * kHour},
        {"once a day at 23", OnceADayOptions(23), 30 * kMinute},
    };
    Disturbances away;
    away.longestAway = 48 * kHour;
    std::uint32_t seed = 2000;
    int dueOnReturn = 0;
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.tz);
        for (const Case& c : cases) {
            const Life life = LiveTheYear(c.options, away, c.longestAlert, seed++);
            SCOPED_TRACE(std::string(zone.name) + ", " + c.story);
            ASSERT_GT(life.returns.size(), 50u);

            for (const Return& r : life.returns) {
                if (r.alertOpen || !WasDue(r, c.options)) continue;
                ++dueOnReturn;
                const bool checked = life.checks.size() > r.checksBefore &&
                                     life.checks[r.checksBefore].at == r.at &&
                                     life.checks[r.checksBefore].cause == Cause::Return;
                EXPECT_TRUE(checked) << "back at " << Describe(r.at)
                                     << " with a check due, last one at " << Describe(r.lastNotify);
            }

            if (c.options.OnceADay) {
                EXPECT_EQ(life.stackedAlerts, 0);
                const std::map<Day, int> perDay = CompletedChecksPerDay(life);
                for (const auto& [day, count] : perDay) {
                    EXPECT_EQ(count, 1) << "checks on " << Describe(day);
                }
            } else {
                ExpectWindowAndPeriodKept(life, c.options);
            }
        }
    }
    EXPECT_GT(dueOnReturn, 100) << "the notifier seldom came back to a due check";
}

// The world moves under the notifier: the clock steps back and forward by
// minutes to hours, the user moves the hour (also to one already passed),
// the settings store loses "Last Notify" for stretches (the notifier then
// runs on through them, as one logged off would start again knowing only the
// store), the computer sleeps through the hour for days. Whatever happens,
// no day gets two checks, every day the computer is awake after its hour
// gets one, and the file is never read over and over.
TEST(NotifierYear, OnceADayMeansOnceADayWhateverTheClockTheHourAndTheStoreDo) {
    struct World {
        const char* story;
        Disturbances disturbances;
    };
    const auto world = [](bool clockSteps, bool hourMoves, bool lossyStore, CalendarTime away) {
        Disturbances d;
        d.clockSteps = clockSteps;
        d.hourMoves = hourMoves;
        d.lossyStore = lossyStore;
        d.restarts = !lossyStore;
        d.longestAway = away;
        return d;
    };
    const World worlds[] = {
        {"the clock stepped back and forward", world(true, false, false, 0)},
        {"the hour moved both ways", world(false, true, false, 0)},
        {"a store that loses Last Notify", world(false, false, true, 0)},
        {"days asleep through the hour", world(false, false, false, 72 * kHour)},
        {"all of it", world(true, true, true, 72 * kHour)},
    };
    std::uint32_t seed = 3000;
    int daysAwake = 0;
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.tz);
        for (const World& w : worlds) {
            for (const int hour : {0, 2, 12, 23}) {
                const Life life =
                    LiveTheYear(OnceADayOptions(hour), w.disturbances, 3 * kHour, seed++);
                SCOPED_TRACE(std::string(zone.name) + ", " + w.story + ", from hour " +
                             std::to_string(hour));
                EXPECT_EQ(life.stackedAlerts, 0) << "an alert opened while another was open";
                EXPECT_LE(MostChecksInAnHour(life), 4) << "the file read over and over";

                for (const auto& [day, count] : CompletedChecksPerDay(life)) {
                    EXPECT_LE(count, 1) << "checks for " << Describe(day);
                }
                // A day's check may find the file busy for a quarter of an hour.
                const std::set<Day> checked = DaysWithACheck(life);
                for (const Day& day : DaysAwakeAfterTheHour(life, 20 * kMinute)) {
                    ++daysAwake;
                    EXPECT_TRUE(checked.contains(day)) << "no check on " << Describe(day);
                }
            }
        }
    }
    EXPECT_GT(daysAwake, 20000) << "the computer was seldom awake after the hour";
}

}  // namespace
