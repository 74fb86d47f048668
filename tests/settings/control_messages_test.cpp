#include "control_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "child_process.h"

namespace {

struct NamedNumber {
    const char* name;
    UINT number;
};

// Each field against the name the other program registers for it: a field
// paired with the wrong name would make the notifier obey the wrong command.
std::vector<NamedNumber> NumbersByName() {
    const ControlMessageNumbers& ids = ControlMessageIds();
    return {
        {"bdayquillon_ontop", ids.OnTop},
        {"bdayquillon_daysinadv", ids.DaysInAdvance},
        {"bdayquillon_notifynow", ids.NotifyNow},
        {"bdayquillon_setnewtimer", ids.SetNewTimer},
        {"bdayquillon_matarnotifier", ids.KillNotifier},
        {"bdayquillon_starthour", ids.StartHour},
        {"bdayquillon_stophour", ids.StopHour},
        {"bdayquillon_go24hrs", ids.Go24Hrs},
        {"bdayquillon_hoursbtwxt", ids.HoursBetwixt},
        {"bdayquillon_trayicon", ids.TrayIcon},
        {"bdayquillon_forcederesort", ForceResortMessageId()},
    };
}

TEST(ControlMessages, EveryNameIsRegisteredUnderItsOwnNumber) {
    EXPECT_TRUE(ControlMessagesOk());
    std::set<UINT> distinct;
    for (const NamedNumber& message : NumbersByName()) {
        EXPECT_NE(message.number, 0u) << message.name;
        EXPECT_EQ(RegisterWindowMessageA(message.name), message.number) << message.name;
        distinct.insert(message.number);
    }
    EXPECT_EQ(distinct.size(), NumbersByName().size());
}

TEST(ControlMessages, RegisteringAgainChangesNothing) {
    const ControlMessageNumbers before = ControlMessageIds();
    RegisterControlMessages();
    const ControlMessageNumbers& after = ControlMessageIds();
    EXPECT_EQ(after.OnTop, before.OnTop);
    EXPECT_EQ(after.TrayIcon, before.TrayIcon);
}

TEST(ControlMessages, AnotherProcessGetsTheSameNumbers) {
    ChildProcess probe(CommandLineOf(BesideThisProgram("settings_probe.exe"), "messages"));
    EXPECT_EQ(probe.ReadLine(), "ok 1");
    for (const NamedNumber& message : NumbersByName()) {
        EXPECT_EQ(probe.ReadLine(), std::to_string(message.number)) << message.name;
    }
    EXPECT_EQ(probe.WaitForExit(10000), 0ul);
}

}  // namespace
