#include "check_state_machine.h"

#include <algorithm>

namespace {
// The main program holds the events file only while it loads or saves it:
// a check that found it busy is tried again a minute later. A file busy for
// this many tries in a row is held by something else for good, and the check
// counts as done, so the schedule goes on.
constexpr CalendarTime kBusyFileRetrySeconds = 60;
constexpr int kBusyFileRetries = 15;
// However the options or the stored "Last Notify" read, a check that was just
// completed is not followed by another sooner than this.
constexpr CalendarTime kShortestGapSeconds = 60;
}  // namespace

CheckStateMachine::CheckStateMachine(CheckStateMachineHost& host, const NotifyOptions& options)
    : host_(host), options_(options) {}

void CheckStateMachine::Rearm() {
    // An open alert is the check in progress: another check now would stack
    // a second alert on it. Its closing arms the timer.
    if (off_ || host_.IsAlertOpen()) return;
    const CalendarTime now = CalendarNow();
    CalendarTime delay = ScheduledDelay(now);
    // A look again at a busy file was for a check that was due: a change of
    // the options or of the clock does not put it off.
    if (retry_) delay = std::min(delay, std::max<CalendarTime>(0, retry_->At - now));
    ArmIn(delay);
    host_.EnterIdleMode();
}

CalendarTime CheckStateMachine::ScheduledDelay(CalendarTime now) {
    // What this run did it knows itself: the store may have lost it, and a
    // change of time zone would read the stored moment as another date.
    CalendarTime stored = host_.ReadLastNotify();
    if (stored == storedKnown_) stored = 0;
    CheckHistory known = WithLastNotify(history_, stored, now);
    if (stored > now) {
        // Stored before the clock was put back: it counts as made when first
        // seen, not anew at every arming, which would put the check off.
        history_ = known;
        storedKnown_ = stored;
    }
    history_ = AsSeenAt(history_, now);
    known = AsSeenAt(known, now);
    const CalendarTime delay = NextCheckDelay(now, options_, known);
    if (history_.LastCompleted == 0) return delay;
    const CalendarTime gapLeft = std::clamp<CalendarTime>(
        history_.LastCompleted + kShortestGapSeconds - now, 0, kShortestGapSeconds);
    return std::max(delay, gapLeft);
}

void CheckStateMachine::AfterClockJump() { Rearm(); }

void CheckStateMachine::OnCheckTimer() {
    if (host_.IsAlertOpen()) {
        host_.KillCheckTimer();
        return;
    }
    const CalendarTime now = CalendarNow();
    if (now < dueAt_) {
        host_.SetCheckTimer(TimerStepMs(dueAt_ - now));
        return;
    }
    Check(retry_ ? retry_->Check : BegunNow());
}

CheckResult CheckStateMachine::CheckNow() {
    if (host_.IsAlertOpen()) host_.CloseAlert();
    return Check(BegunNow());
}

void CheckStateMachine::AlertClosed() {
    RecordCompletedCheck(alertBegun_);
    Rearm();
    host_.EnterIdleMode();
}

void CheckStateMachine::RefreshAfterMidnight() { Check(BegunNow()); }

CheckStateMachine::Begun CheckStateMachine::BegunNow() const {
    const CalendarTime now = CalendarNow();
    return {now, DayWhoseHourHasCome(now, options_)};
}

void CheckStateMachine::TurnOff() {
    off_ = true;
    retry_.reset();
    busyRetries_ = 0;
    host_.KillCheckTimer();
    host_.EnterIdleMode();
}

void CheckStateMachine::TurnOn() {
    off_ = false;
    Rearm();
}

CheckResult CheckStateMachine::Check(const Begun& begun) {
    host_.EnterBusyMode();
    host_.KillCheckTimer();
    const UpcomingEvents found =
        host_.CollectUpcomingEvents(static_cast<unsigned>(options_.DaysInAdvance));
    if (found.FileBusy) {
        RetryWhileFileBusy(begun);
        return {0, true};
    }
    busyRetries_ = 0;
    retry_.reset();
    if (!found.Lines.empty() && host_.ShowAlert(found.Lines, options_.NotifyOnTop != 0)) {
        alertBegun_ = begun;
        return {found.Lines.size(), false};  // recorded when the user closes the alert
    }
    // The user must learn of a failure, but not from inside the check: a main
    // program may be waiting for it to return.
    if (!found.Failure.empty()) host_.ReportFailureLater(found.Failure);
    RecordCompletedCheck(begun);
    Rearm();
    host_.EnterIdleMode();
    return {found.Lines.size(), !found.Failure.empty() || !found.Lines.empty()};
}

void CheckStateMachine::RecordCompletedCheck(const Begun& begun) {
    const CalendarTime now = CalendarNow();
    history_ = AfterCompletedCheck(history_, begun.ForDay, now, options_);
    // A clock put back while the alert was open must not move the stored
    // moment to a date before the check's own.
    storedKnown_ = std::max(begun.At, now);
    host_.WriteLastNotify(storedKnown_);
}

void CheckStateMachine::ArmIn(CalendarTime delaySeconds) {
    dueAt_ = CalendarNow() + delaySeconds;
    host_.SetCheckTimer(TimerStepMs(delaySeconds));
}

void CheckStateMachine::RetryWhileFileBusy(const Begun& begun) {
    if (off_) {
        // Turned off, nothing looks at the file unasked: the user was told
        // not to expect alerts until turning it on.
        busyRetries_ = 0;
        retry_.reset();
    } else if (++busyRetries_ <= kBusyFileRetries) {
        // Also past the stop hour: a window of hours may be a single moment.
        retry_ = PendingRetry{CalendarNow() + kBusyFileRetrySeconds, begun};
        ArmIn(kBusyFileRetrySeconds);
    } else {
        busyRetries_ = 0;
        retry_.reset();
        RecordCompletedCheck(begun);
        Rearm();
    }
    host_.EnterIdleMode();
}
