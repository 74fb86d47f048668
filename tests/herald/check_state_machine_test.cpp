// The scheduler's answers to what a check found and to the user's requests,
// seen through a host that records what the scheduler asked of it.
#include "check_state_machine.h"

#include <gtest/gtest.h>

#include "scoped_time_zone.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kMinuteMs = 60 * 1000;

class RecordingHost final : public CheckStateMachineHost {
public:
    // What the next looks at the events file find, in turn; then nothing.
    std::vector<UpcomingEvents> finds;
    std::optional<unsigned long> timerMs;
    int timersSet = 0;
    bool alertOpen = false;
    int alertsShown = 0;
    std::vector<std::string> reported;
    CalendarTime lastNotify = 0;
    int lastNotifyWrites = 0;
    // A settings store that refuses to keep "Last Notify".
    bool dropWrites = false;
    // Closing the alert tells the scheduler, as the alert window does.
    CheckStateMachine* scheduler = nullptr;

    void SetCheckTimer(unsigned long ms) override {
        timerMs = ms;
        ++timersSet;
    }
    void KillCheckTimer() override { timerMs.reset(); }
    UpcomingEvents CollectUpcomingEvents(unsigned) override {
        if (finds.empty()) return {};
        UpcomingEvents next = finds.front();
        finds.erase(finds.begin());
        return next;
    }
    bool ShowAlert(const std::vector<std::string>&, bool) override {
        alertOpen = true;
        ++alertsShown;
        return true;
    }
    bool IsAlertOpen() const override { return alertOpen; }
    void CloseAlert() override {
        alertOpen = false;
        if (scheduler) scheduler->AlertClosed();
    }
    void ReportFailureLater(const std::string& message) override { reported.push_back(message); }
    CalendarTime ReadLastNotify() override { return lastNotify; }
    void WriteLastNotify(CalendarTime when) override {
        if (!dropWrites) lastNotify = when;
        ++lastNotifyWrites;
    }
    void EnterBusyMode() override {}
    void EnterIdleMode() override {}
};

const UpcomingEvents kBusy{{}, {}, true};
const UpcomingEvents kBadRecord{{}, "Bad record in birthdays file", false};
const UpcomingEvents kOneEvent{{"Ann Lee's 30th Birthday is TODAY!"}, {}, false};

class CheckStateMachineTest : public ::testing::Test {
protected:
    PinnedClock pin_{{2026, 12, 20, 10, 0, 0}};
    RecordingHost host_;
    CheckStateMachine scheduler_{host_, NotifyOptions{}};  // every 2 hours, around the clock
};

TEST_F(CheckStateMachineTest, ABusyFileIsTriedAgainEachMinuteAndOnlyThenCountsAsChecked) {
    host_.finds.assign(16, kBusy);
    const CheckResult requested = scheduler_.CheckNow();
    EXPECT_TRUE(requested.Failed) << "nothing may be said to be coming up";
    EXPECT_EQ(host_.lastNotifyWrites, 0);
    EXPECT_EQ(host_.timerMs, kMinuteMs);

    for (int retry = 1; retry <= 14; ++retry) {
        const PinnedClock later(CalendarNow() + retry * 60);
        scheduler_.OnCheckTimer();
        ASSERT_EQ(host_.timerMs, kMinuteMs) << "retry " << retry;
    }
    const PinnedClock muchLater(CalendarNow() + 15 * 60);
    scheduler_.OnCheckTimer();
    EXPECT_EQ(host_.lastNotifyWrites, 1) << "held for a quarter of an hour: the schedule goes on";
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);
}

TEST_F(CheckStateMachineTest, AFailedLoadIsReportedRecordedAndNeverCalledNothingFound) {
    host_.finds = {kBadRecord};
    const CheckResult result = scheduler_.CheckNow();
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(host_.reported, std::vector<std::string>{"Bad record in birthdays file"});
    EXPECT_EQ(host_.lastNotifyWrites, 1);
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);

    host_.finds = {UpcomingEvents{}};
    EXPECT_FALSE(scheduler_.CheckNow().Failed) << "a file read whole with nothing coming up";
}

TEST_F(CheckStateMachineTest, WhileAnAlertIsOpenNothingArmsTheTimerAndItsClosingDoes) {
    host_.finds = {kOneEvent};
    scheduler_.Rearm();
    scheduler_.OnCheckTimer();
    ASSERT_EQ(host_.alertsShown, 1);
    const int timersBefore = host_.timersSet;

    scheduler_.Rearm();
    scheduler_.AfterClockJump();
    scheduler_.TurnOn();
    scheduler_.OnCheckTimer();  // a timer armed before the alert opened
    EXPECT_EQ(host_.timersSet, timersBefore);
    EXPECT_EQ(host_.alertsShown, 1);
    EXPECT_EQ(host_.lastNotifyWrites, 0) << "the alert's check is done when the user closes it";

    host_.alertOpen = false;
    scheduler_.AlertClosed();
    EXPECT_EQ(host_.lastNotifyWrites, 1);
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);
}

// Turned off, the user was told not to expect reminders until turning it on.
TEST_F(CheckStateMachineTest, TurnedOffOnlyARequestedCheckRunsAndNothingArmsTheTimer) {
    scheduler_.Rearm();
    scheduler_.TurnOff();
    EXPECT_FALSE(host_.timerMs.has_value());

    scheduler_.Rearm();
    scheduler_.AfterClockJump();
    EXPECT_FALSE(host_.timerMs.has_value());
    scheduler_.CheckNow();
    EXPECT_EQ(host_.lastNotifyWrites, 1);
    EXPECT_FALSE(host_.timerMs.has_value()) << "a requested check leaves the schedule off";

    scheduler_.TurnOn();
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);
}

// Once a day at noon, as the user left it: the timer is armed for the hour,
// the check at noon finds a birthday and its alert is closed at `closedAt`.
class OnceADayTest : public ::testing::Test {
protected:
    static constexpr CalendarTime kHour = 3600;

    OnceADayTest() {
        host_.scheduler = &scheduler_;
        scheduler_.Options().OnceADay = true;
        scheduler_.Options().OnceADayHour = 12;
    }

    static CalendarTime At(int day, int hour, int minute = 0) {
        return FromLocal({2026, 12, day, hour, minute, 0});
    }

    void SetClock(CalendarTime now) {
        clock_.reset();
        clock_ = std::make_unique<PinnedClock>(now);
    }

    // The check of the 20th's hour, its alert closed at `closedAt`; the
    // clock stays there.
    void CheckedAtTheHour(CalendarTime closedAt) {
        SetClock(At(20, scheduler_.Options().OnceADayHour));
        host_.finds = {kOneEvent};
        scheduler_.Rearm();
        scheduler_.OnCheckTimer();
        ASSERT_EQ(host_.alertsShown, 1);
        SetClock(closedAt);
        host_.alertOpen = false;
        scheduler_.AlertClosed();
    }

    // When the armed timer fires, as a calendar time.
    CalendarTime TimerFiresAt() const {
        EXPECT_TRUE(host_.timerMs.has_value()) << "no timer armed";
        return CalendarNow() + static_cast<CalendarTime>(host_.timerMs.value_or(0) / 1000);
    }

    std::unique_ptr<PinnedClock> clock_ = std::make_unique<PinnedClock>(At(20, 9));
    RecordingHost host_;
    CheckStateMachine scheduler_{host_, NotifyOptions{}};
};

TEST_F(OnceADayTest, AClockPutBackAfterTodaysCheckBringsNoSecondCheck) {
    CheckedAtTheHour(At(20, 12, 5));
    for (const CalendarTime putBackTo : {At(20, 12, 2), At(20, 11, 0)}) {
        const PinnedClock putBack(putBackTo);
        scheduler_.AfterClockJump();
        EXPECT_EQ(TimerFiresAt(), At(21, 12)) << "put back to " << putBackTo - At(20, 0);
    }
}

TEST_F(OnceADayTest, AnHourMovedLaterAfterTodaysCheckWaitsForTomorrow) {
    CheckedAtTheHour(At(20, 12, 5));
    const PinnedClock afternoon(At(20, 15));
    for (const int hour : {14, 16, 12}) {
        scheduler_.Options().OnceADayHour = hour;
        scheduler_.Rearm();
        EXPECT_EQ(TimerFiresAt(), At(21, hour)) << "moved to " << hour;
    }
    scheduler_.Options().OnceADayHour = 15;
    scheduler_.Rearm();
    EXPECT_EQ(TimerFiresAt(), At(21, 15));
}

TEST_F(OnceADayTest, AtMidnightsHourALateEveningDoesNotTakeTheComingDaysCheck) {
    scheduler_.Options().OnceADayHour = 0;
    CheckedAtTheHour(At(20, 23, 57));
    EXPECT_EQ(TimerFiresAt(), At(21, 0)) << "the alert closed at 23:57";

    const PinnedClock evening(At(20, 23, 56));
    host_.finds = {UpcomingEvents{}};
    scheduler_.CheckNow();
    EXPECT_EQ(TimerFiresAt(), At(21, 0)) << "a check the user asked for at 23:56";
}

// A store that loses "Last Notify" must not make the check run again and
// again: what the notifier did itself it knows without the store.
TEST_F(OnceADayTest, AStoreThatLosesLastNotifyBringsNoLoopInEitherMode) {
    host_.dropWrites = true;
    for (const bool onceADay : {true, false}) {
        scheduler_.Options().OnceADay = onceADay;
        const PinnedClock afterTheHour(At(20, 13));
        host_.finds = {UpcomingEvents{}};
        scheduler_.CheckNow();
        EXPECT_EQ(host_.lastNotify, 0);
        EXPECT_EQ(TimerFiresAt(), onceADay ? At(21, 12) : At(20, 15)) << "once a day " << onceADay;
    }
}

// The day's alert closed after midnight, before the window's own refresh:
// the new day still gets its check at its hour.
TEST_F(OnceADayTest, AnAlertClosedJustAfterMidnightLeavesTheNewDaysCheck) {
    CheckedAtTheHour(At(21, 0, 0) + 5);
    EXPECT_EQ(TimerFiresAt(), At(21, 12));
}

// Refreshed at midnight and closed in the morning, the alert does not stand
// for the check at the hour; closed after the hour, it does.
TEST_F(OnceADayTest, AnAlertRefreshedAtMidnightStandsForTheDaysCheckOnlyIfOpenAtTheHour) {
    for (const CalendarTime closedAt : {At(21, 8), At(21, 13)}) {
        RecordingHost host;
        CheckStateMachine scheduler(host, scheduler_.Options());
        host.scheduler = &scheduler;
        SetClock(At(20, 12));
        host.finds = {kOneEvent, kOneEvent};
        scheduler.Rearm();
        scheduler.OnCheckTimer();
        SetClock(At(21, 0) + 15);
        host.alertOpen = false;
        scheduler.AlertClosed();
        scheduler.RefreshAfterMidnight();
        ASSERT_EQ(host.alertsShown, 2);
        SetClock(closedAt);
        host.alertOpen = false;
        scheduler.AlertClosed();
        EXPECT_EQ(CalendarNow() + static_cast<CalendarTime>(host.timerMs.value_or(0) / 1000),
                  closedAt == At(21, 8) ? At(21, 12) : At(22, 12))
            << "closed at " << closedAt - At(21, 0);
    }
}

// The clock put back over midnight while the coming day's alert is open:
// that day had its check, also for a notifier started afresh after a
// log-off, which knows only "Last Notify".
TEST_F(OnceADayTest, AClockPutBackOverMidnightKeepsTheCheckedDayAcrossALogOff) {
    scheduler_.Options().OnceADayHour = 0;
    host_.lastNotify = At(20, 0, 5);
    SetClock(At(21, 0));
    host_.finds = {kOneEvent};
    scheduler_.Rearm();
    scheduler_.OnCheckTimer();
    ASSERT_TRUE(host_.alertOpen);
    SetClock(At(20, 23, 57));
    scheduler_.AfterClockJump();
    SetClock(At(20, 23, 58));
    host_.alertOpen = false;
    scheduler_.AlertClosed();
    EXPECT_EQ(TimerFiresAt(), At(22, 0));

    SetClock(At(21, 8));
    RecordingHost afterLogOn;
    afterLogOn.lastNotify = host_.lastNotify;
    CheckStateMachine fresh(afterLogOn, scheduler_.Options());
    fresh.Rearm();
    EXPECT_EQ(afterLogOn.timerMs, static_cast<unsigned long>(At(22, 0) - At(21, 8)) * 1000);
}

// A date set two days ahead by mistake, its check made, then corrected: the
// real day's check, made before, is not made again, and the invented day
// does not stand for the real one when it comes.
TEST_F(OnceADayTest, ADateSetAheadAndCorrectedBringsNoSecondCheck) {
    CheckedAtTheHour(At(20, 12, 5));
    SetClock(At(22, 13));
    host_.finds = {UpcomingEvents{}};
    scheduler_.AfterClockJump();
    scheduler_.OnCheckTimer();
    SetClock(At(20, 13, 2));
    scheduler_.AfterClockJump();
    EXPECT_EQ(TimerFiresAt(), At(21, 12));
    SetClock(At(21, 13));
    scheduler_.AfterClockJump();
    EXPECT_EQ(TimerFiresAt(), At(21, 13)) << "the 21st had no check yet";
}

// Several times a day, a clock put back after a check waits one period from
// the moment it was put back, however often the schedule is re-armed.
TEST_F(OnceADayTest, SeveralTimesAClockPutBackIsNotPushedOnByEachArming) {
    scheduler_.Options().OnceADay = false;  // every 2 hours
    SetClock(At(20, 10));
    host_.finds = {UpcomingEvents{}};
    scheduler_.CheckNow();
    SetClock(At(19, 14));
    scheduler_.AfterClockJump();
    for (int minutes = 30; minutes <= 90; minutes += 30) {
        SetClock(At(19, 14) + minutes * 60);
        scheduler_.Rearm();
        EXPECT_EQ(TimerFiresAt(), At(19, 16)) << minutes << " minutes after";
    }
}

#ifndef _WIN32
// Natively only: the Windows C runtime reads just the zone names from TZ.
// Moved east over midnight after the day's check: the day it now is had no
// check yet, whatever date the stored moment reads as there.
TEST_F(OnceADayTest, AZoneMovedEastOverMidnightLeavesTheNewDatesCheck) {
    auto zone = std::make_unique<ScopedTimeZone>("CET-1CEST,M3.5.0,M10.5.0/3");
    scheduler_.Options().OnceADayHour = 22;
    CheckedAtTheHour(At(20, 22, 30));
    const CalendarTime instant = CalendarNow() + 600;
    zone = std::make_unique<ScopedTimeZone>("MSK-3");
    SetClock(instant);
    scheduler_.AfterClockJump();
    EXPECT_EQ(TimerFiresAt(), At(21, 22));
    clock_.reset();
}
#endif

TEST_F(OnceADayTest, ACheckAskedForWithAnAlertOpenClosesItAndRecordsIt) {
    const PinnedClock atTheHour(At(20, 12));
    host_.finds = {kOneEvent, UpcomingEvents{}};
    scheduler_.Rearm();
    scheduler_.OnCheckTimer();
    ASSERT_TRUE(host_.alertOpen);
    EXPECT_EQ(host_.lastNotifyWrites, 0);

    const CheckResult result = scheduler_.CheckNow();
    EXPECT_FALSE(host_.alertOpen);
    EXPECT_EQ(host_.lastNotifyWrites, 2) << "the closed alert's check, then the requested one";
    EXPECT_FALSE(result.Failed);
    EXPECT_EQ(host_.alertsShown, 1);
}

// Turned off, nothing looks at the file unasked, also not a retry of a
// requested check that found it busy; turned on, a pending retry outlives
// any change of settings that re-arms the schedule.
TEST_F(CheckStateMachineTest, RetriesKeepToTheOffStateAndSurviveAChangeOfSettings) {
    scheduler_.TurnOff();
    host_.finds = {kBusy};
    EXPECT_TRUE(scheduler_.CheckNow().Failed);
    EXPECT_FALSE(host_.timerMs.has_value()) << "a retry armed while turned off";

    scheduler_.TurnOn();
    NotifyOptions& options = scheduler_.Options();
    options.Go24Hrs = false;
    options.StartHour = 8;
    options.StopHour = 9;  // past the window: the schedule alone waits for tomorrow
    host_.finds = {kBusy};
    scheduler_.CheckNow();
    ASSERT_EQ(host_.timerMs, kMinuteMs);
    scheduler_.AfterClockJump();
    EXPECT_EQ(host_.timerMs, kMinuteMs) << "a change of settings dropped the retry";
    scheduler_.Rearm();
    EXPECT_EQ(host_.timerMs, kMinuteMs);
}

TEST_F(CheckStateMachineTest, EachBusySpellGetsTheFullNumberOfRetries) {
    host_.finds.assign(10, kBusy);
    host_.finds.push_back(UpcomingEvents{});
    scheduler_.CheckNow();
    for (int look = 1; look <= 10; ++look) {
        const PinnedClock later(CalendarNow() + look * 60);
        scheduler_.OnCheckTimer();
    }
    ASSERT_EQ(host_.lastNotifyWrites, 1) << "the spell ended with a good read";

    host_.finds.assign(16, kBusy);
    const PinnedClock nextDay(CalendarNow() + 24 * 3600);
    scheduler_.CheckNow();
    for (int retry = 1; retry <= 14; ++retry) {
        const PinnedClock later(CalendarNow() + retry * 60);
        scheduler_.OnCheckTimer();
        ASSERT_EQ(host_.timerMs, kMinuteMs) << "retry " << retry << " of the second spell";
    }
    EXPECT_EQ(host_.lastNotifyWrites, 1);
}

}  // namespace
