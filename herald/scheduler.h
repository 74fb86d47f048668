#pragma once
// The running notifier's scheduler: the check timer on the hidden window, the
// alert window, "Last Notify" in the settings and the process priority, put
// behind the scheduler's host.

#include "check_scheduler.h"

// The notifier's one scheduler. Its options are the defaults until the
// hidden window loads them from the settings.
CheckScheduler& Scheduler();

NotifyOptions LoadNotifyOptions();

void StopCheckTimer();

// The clock, or its time zone, changed: local times are taken in the zone of
// now, and a check or a midnight refresh that fell due meanwhile runs.
void AfterClockChange();

void EnterBusyMode();
void EnterIdleMode();
