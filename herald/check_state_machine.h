#pragma once
// What the notifier does and when: one one-shot check timer set to the next
// scheduled check, the check itself, the alert it may open and what follows
// its closing. Free of Windows: the timer, the alert window, the events file,
// "Last Notify" and the process priority are reached through a host, so the
// running notifier and a simulated year drive this same code. The clock is
// the program's one clock (clock.h).
//
// The promises kept here:
// - at most one alert is open at any time; while it is, nothing arms the
//   check timer, and its closing arms it from the options of that moment;
// - a check that did not happen (the events file busy) is tried again soon,
//   never counted as done, and a retry survives a change of settings;
// - once a day means once a day: which day's check has been made is kept
//   here, so neither a clock put back, nor an hour moved, nor a "Last Notify"
//   that could not be stored brings a second check for that day;
// - no options, and no store that drops "Last Notify", make checks run back
//   to back: after a completed check the next is at least a minute away.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "clock.h"
#include "next_check_time.h"
#include "notify_options.h"
#include "upcoming_events.h"

class CheckStateMachineHost {
public:
    virtual ~CheckStateMachineHost() = default;

    // The one check timer: fires once, `ms` milliseconds from now, and calls
    // CheckStateMachine::OnCheckTimer. Setting it again replaces it.
    virtual void SetCheckTimer(unsigned long ms) = 0;
    virtual void KillCheckTimer() = 0;

    // One look at the events file, under the file-access lock.
    virtual UpcomingEvents CollectUpcomingEvents(unsigned daysInAdvance) = 0;

    // The alert window. Once shown, it calls CheckStateMachine::AlertClosed when
    // it has closed, and at midnight closes itself (calling AlertClosed) and
    // then calls CheckStateMachine::RefreshAfterMidnight. ShowAlert is false
    // when the window could not be made.
    virtual bool ShowAlert(const std::vector<std::string>& lines, bool topmost) = 0;
    virtual bool IsAlertOpen() const = 0;
    // Closes the open alert as its OK button does (AlertClosed runs).
    virtual void CloseAlert() = 0;

    // Tells the user why a check failed, once the check has returned.
    virtual void ReportFailureLater(const std::string& message) = 0;

    // "Last Notify": when the last check was completed; 0 for never. The
    // scheduler keeps what it did itself and reads this for what earlier
    // runs did; a write may be lost.
    virtual CalendarTime ReadLastNotify() = 0;
    virtual void WriteLastNotify(CalendarTime when) = 0;

    virtual void EnterBusyMode() = 0;
    virtual void EnterIdleMode() = 0;
};

// What a check came to.
struct CheckResult {
    std::size_t EventsFound = 0;
    // The events file could not be read (busy, a bad record, no memory):
    // saying that nothing is coming up would be false.
    bool Failed = false;
};

class CheckStateMachine {
public:
    CheckStateMachine(CheckStateMachineHost& host, const NotifyOptions& options);
    CheckStateMachine(const CheckStateMachine&) = delete;
    CheckStateMachine& operator=(const CheckStateMachine&) = delete;

    // The running copy of the options. Changes take effect at the next
    // arming: call Rearm after those that move the schedule.
    NotifyOptions& Options() { return options_; }
    const NotifyOptions& Options() const { return options_; }
    bool IsOff() const { return off_; }

    // Sets the check timer from the schedule, replacing a running one. While
    // an alert is open it does nothing: closing the alert arms the timer.
    void Rearm();
    // After the computer woke up or the clock or its zone changed: a check
    // that fell due meanwhile runs at once. Nothing while turned off.
    void AfterClockJump();

    void OnCheckTimer();
    // A check the user asked for: closes an open alert first (which records
    // it) and runs at any hour, also while turned off.
    CheckResult CheckNow();

    void AlertClosed();
    void RefreshAfterMidnight();

    // Turned off, no scheduled check runs; an open alert stays open.
    void TurnOff();
    void TurnOn();

private:
    // A look at the file that the schedule, a request or the midnight
    // refresh asked for, as part of a check begun at `begunAt` (a retry
    // continues an earlier look's check).
    struct Begun {
        CalendarTime At = 0;
        // The day whose once-a-day hour had come then, if any.
        std::optional<CalendarDate> ForDay;
    };
    Begun BegunNow() const;
    CheckResult Check(const Begun& begun);
    void RecordCompletedCheck(const Begun& begun);
    CalendarTime ScheduledDelay(CalendarTime now);
    void ArmIn(CalendarTime delaySeconds);
    void RetryWhileFileBusy(const Begun& begun);

    CheckStateMachineHost& host_;
    NotifyOptions options_;
    bool off_ = false;
    // When the current arming falls due; a delay longer than one timer can
    // take is armed in steps until then.
    CalendarTime dueAt_ = 0;
    // The checks completed by this run, with the day each counted for.
    CheckHistory history_;
    // A stored "Last Notify" already taken into the history: the one this
    // run wrote, or one ahead of the clock when first seen.
    CalendarTime storedKnown_ = 0;
    // When the open alert's check began.
    Begun alertBegun_;
    // Checks in a row that found the events file busy.
    int busyRetries_ = 0;
    // A check that found the file busy is looked at again at `At`.
    struct PendingRetry {
        CalendarTime At;
        Begun Check;
    };
    std::optional<PendingRetry> retry_;
};
