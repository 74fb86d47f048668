#include "check_scheduler.h"

#include "check_schedule.h"

namespace {
// The main program holds the events file only while it loads or saves it:
// a check that found it busy is tried again a minute later. A file busy for
// this many tries in a row is held by something else for good, and the check
// counts as done, so the schedule goes on.
constexpr CalendarTime kBusyFileRetrySeconds = 60;
constexpr int kBusyFileRetries = 15;
}  // namespace

CheckScheduler::CheckScheduler(SchedulerHost& host, const NotifyOptions& options)
    : host_(host), options_(options) {}

void CheckScheduler::Rearm() {
    // An open alert is the check in progress: another check now would stack
    // a second alert on it. Its closing arms the timer.
    if (off_ || host_.IsAlertOpen()) return;
    ArmIn(NextCheckDelay(CalendarNow(), options_, host_.ReadLastNotify()));
    host_.EnterIdleMode();
}

void CheckScheduler::AfterClockJump() { Rearm(); }

void CheckScheduler::OnCheckTimer() {
    if (host_.IsAlertOpen()) {
        host_.KillCheckTimer();
        return;
    }
    const CalendarTime now = CalendarNow();
    if (now < dueAt_) {
        host_.SetCheckTimer(TimerStepMs(dueAt_ - now));
        return;
    }
    Check();
}

CheckResult CheckScheduler::CheckNow() {
    if (host_.IsAlertOpen()) host_.CloseAlert();
    return Check();
}

void CheckScheduler::AlertClosed() {
    host_.WriteLastNotify(CalendarNow());
    Rearm();
    host_.EnterIdleMode();
}

void CheckScheduler::RefreshAfterMidnight() { Check(); }

void CheckScheduler::TurnOff() {
    off_ = true;
    host_.KillCheckTimer();
    host_.EnterIdleMode();
}

void CheckScheduler::TurnOn() {
    off_ = false;
    Rearm();
}

CheckResult CheckScheduler::Check() {
    host_.EnterBusyMode();
    host_.KillCheckTimer();
    const UpcomingEvents found =
        host_.CollectUpcomingEvents(static_cast<unsigned>(options_.DaysInAdvance));
    if (found.FileBusy) {
        RetryWhileFileBusy();
        return {0, true};
    }
    busyRetries_ = 0;
    if (!found.Lines.empty() && host_.ShowAlert(found.Lines, options_.NotifyOnTop)) {
        return {found.Lines.size(), false};  // recorded when the user closes the alert
    }
    // The user must learn of a failure, but not from inside the check: a main
    // program may be waiting for it to return.
    if (!found.Failure.empty()) host_.ReportFailureLater(found.Failure);
    host_.WriteLastNotify(CalendarNow());
    Rearm();
    host_.EnterIdleMode();
    return {found.Lines.size(), !found.Failure.empty() || !found.Lines.empty()};
}

void CheckScheduler::ArmIn(CalendarTime delaySeconds) {
    dueAt_ = CalendarNow() + delaySeconds;
    host_.SetCheckTimer(TimerStepMs(delaySeconds));
}

void CheckScheduler::RetryWhileFileBusy() {
    if (++busyRetries_ <= kBusyFileRetries) {
        // Also past the stop hour: a window of hours may be a single moment.
        ArmIn(kBusyFileRetrySeconds);
    } else {
        busyRetries_ = 0;
        host_.WriteLastNotify(CalendarNow());
        Rearm();
    }
    host_.EnterIdleMode();
}
