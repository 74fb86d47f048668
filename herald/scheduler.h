#pragma once
// Runs the notifier's checks: one one-shot timer set to the next scheduled
// check, the check itself, and what follows it. "Last Notify" in the
// settings keeps the schedule across restarts, so the user is never alerted
// twice within the period.

#include <cstddef>

#include "clock.h"
#include "notify_options.h"

NotifyOptions LoadNotifyOptions();

// Sets the check timer from the schedule, replacing a running one.
void ArmCheckTimer();
void StopCheckTimer();

// Arms the timer afresh after the computer woke up or the clock was changed,
// so a check that fell due meanwhile runs at once. Leaves a notifier that is
// turned off, or that shows an alert, alone.
void RescheduleAfterClockJump();

// One check: shows the alert when events are coming up, else records the
// check and arms the timer. Returns the number of events found.
std::size_t CheckForEvents();

// A check the user asked for: closes an open alert first (which records it)
// and runs at any hour, also while the notifier is turned off.
std::size_t CheckNow();

void RecordLastNotify();
CalendarTime ReadLastNotify();

void EnterBusyMode();
void EnterIdleMode();
