// The scheduler's answers to what a check found and to the user's requests,
// seen through a host that records what the scheduler asked of it.
#include "check_scheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// SetCheckTimer takes milliseconds; one minute is the busy-file retry period.
constexpr unsigned long kMinuteMs = 60 * 1000;

// Stands in for the notifier: records each request, keeps "Last Notify" in memory and reports the
// alert as open from a flag the test can set.
class RecordingHost final : public SchedulerHost {
public:
    // What the next looks at the events file find, in turn; then nothing.
    std::vector<UpcomingEvents> finds;
    // The last period armed; KillCheckTimer empties it, so no value means no timer runs.
    std::optional<unsigned long> timerMs;
    int timersSet = 0;
    bool alertOpen = false;
    int alertsShown = 0;
    std::vector<std::string> reported;
    CalendarTime lastNotify = 0;
    int lastNotifyWrites = 0;

    void SetCheckTimer(unsigned long ms) override {
        timerMs = ms;
        ++timersSet;
    }
    void KillCheckTimer() override { timerMs.reset(); }
    // Takes finds from the front; once they run out, a default UpcomingEvents counts as a whole
    // read with nothing coming up.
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
    // Unlike the window, this does not call AlertClosed; tests call it themselves.
    void CloseAlert() override { alertOpen = false; }
    void ReportFailureLater(const std::string& message) override { reported.push_back(message); }
    CalendarTime ReadLastNotify() override { return lastNotify; }
    void WriteLastNotify(CalendarTime when) override {
        lastNotify = when;
        ++lastNotifyWrites;
    }
    void EnterBusyMode() override {}
    void EnterIdleMode() override {}
};

// Fields by position, as the three constants use them: events, failure message, then whether the
// file was busy.
const UpcomingEvents kBusy{{}, {}, true};
const UpcomingEvents kBadRecord{{}, "Bad record in birthdays file", false};
const UpcomingEvents kOneEvent{{"Ann Lee's 30th Birthday is TODAY!"}, {}, false};

class CheckSchedulerTest : public ::testing::Test {
protected:
    PinnedClock pin_{{2026, 12, 20, 10, 0, 0}};
    RecordingHost host_;
    // NotifyOptions defaults give a two-hour schedule that runs at any hour.
    CheckScheduler scheduler_{host_, NotifyOptions{}};  // every 2 hours, around the clock
};

TEST_F(CheckSchedulerTest, ABusyFileIsTriedAgainEachMinuteAndOnlyThenCountsAsChecked) {
    // Sixteen finds: one for CheckNow, fourteen retries, and the look at fifteen minutes.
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
    // After a quarter hour of busy reads the check counts as done, writes "Last Notify" once and
    // returns to the two-hour period.
    EXPECT_EQ(host_.lastNotifyWrites, 1) << "held for a quarter of an hour: the schedule goes on";
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);
}

TEST_F(CheckSchedulerTest, AFailedLoadIsReportedRecordedAndNeverCalledNothingFound) {
    host_.finds = {kBadRecord};
    const CheckResult result = scheduler_.CheckNow();
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(host_.reported, std::vector<std::string>{"Bad record in birthdays file"});
    // A failed load still counts as a check: "Last Notify" is written and the normal period armed.
    EXPECT_EQ(host_.lastNotifyWrites, 1);
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);

    host_.finds = {UpcomingEvents{}};
    EXPECT_FALSE(scheduler_.CheckNow().Failed) << "a file read whole with nothing coming up";
}

TEST_F(CheckSchedulerTest, WhileAnAlertIsOpenNothingArmsTheTimerAndItsClosingDoes) {
    host_.finds = {kOneEvent};
    scheduler_.Rearm();
    scheduler_.OnCheckTimer();
    ASSERT_EQ(host_.alertsShown, 1);
    // Later steps are compared against this count, so any timer armed while the alert is open
    // shows up.
    const int timersBefore = host_.timersSet;

    scheduler_.Rearm();
    scheduler_.AfterClockJump();
    scheduler_.TurnOn();
    scheduler_.OnCheckTimer();  // a timer armed before the alert opened
    EXPECT_EQ(host_.timersSet, timersBefore);
    EXPECT_EQ(host_.alertsShown, 1);
    EXPECT_EQ(host_.lastNotifyWrites, 0) << "the alert's check is done when the user closes it";

    // The flag is cleared before AlertClosed, as the window would already be gone.
    host_.alertOpen = false;
    scheduler_.AlertClosed();
    EXPECT_EQ(host_.lastNotifyWrites, 1);
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);
}

// Turned off, the user was told not to expect reminders until turning it on.
TEST_F(CheckSchedulerTest, TurnedOffOnlyARequestedCheckRunsAndNothingArmsTheTimer) {
    scheduler_.Rearm();
    // Turning off kills the timer that Rearm just armed.
    scheduler_.TurnOff();
    EXPECT_FALSE(host_.timerMs.has_value());

    scheduler_.Rearm();
    scheduler_.AfterClockJump();
    EXPECT_FALSE(host_.timerMs.has_value());
    scheduler_.CheckNow();
    // A requested check still records "Last Notify" while turned off.
    EXPECT_EQ(host_.lastNotifyWrites, 1);
    EXPECT_FALSE(host_.timerMs.has_value()) << "a requested check leaves the schedule off";

    scheduler_.TurnOn();
    EXPECT_EQ(host_.timerMs, 2 * 60 * kMinuteMs);
}

}  // namespace
