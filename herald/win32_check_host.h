#pragma once
// The check state machine's host in the running notifier: the check timer on
// the hidden window, the alert window, the failure report, "Last Notify" in
// the settings and the process priority.

#include "check_state_machine.h"

struct NotifierState;

class Win32CheckHost final : public CheckStateMachineHost {
public:
    explicit Win32CheckHost(NotifierState& notifier) : notifier_(notifier) {}

    void SetCheckTimer(unsigned long ms) override;
    void KillCheckTimer() override;

    UpcomingEvents CollectUpcomingEvents(unsigned daysInAdvance) override;

    bool ShowAlert(const std::vector<std::string>& lines, bool topmost) override;
    bool IsAlertOpen() const override;
    void CloseAlert() override;

    void ReportFailureLater(const std::string& message) override;

    CalendarTime ReadLastNotify() override;
    void WriteLastNotify(CalendarTime when) override;

    void EnterBusyMode() override;
    void EnterIdleMode() override;

private:
    NotifierState& notifier_;
};
