/*
 * Checks that the control messages are registered with Windows under the fixed names the other
 * program uses. It also checks that each gets a distinct nonzero number, that registering again
 * keeps the numbers, and that a second process started from settings_probe reports the same
 * numbers in the same order.
 */
#include "control_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "child_process.h"

namespace {

// Pairs a registered message name with the number this process got for it.
struct NamedNumber {
    const char* name;
    UINT number;
};

// Each message against the name the other program registers for it, written
// out here rather than taken from the table: a message paired with the wrong
// name would make the notifier obey the wrong command.
std::vector<NamedNumber> NumbersByName() {
    using M = ControlMessage;
    return {
        {"bdayquillon_ontop", ControlMessageNumber(M::OnTop)},
        {"bdayquillon_daysinadv", ControlMessageNumber(M::DaysInAdvance)},
        {"bdayquillon_notifynow", ControlMessageNumber(M::NotifyNow)},
        {"bdayquillon_setnewtimer", ControlMessageNumber(M::SetNewTimer)},
        {"bdayquillon_matarnotifier", ControlMessageNumber(M::KillNotifier)},
        {"bdayquillon_starthour", ControlMessageNumber(M::StartHour)},
        {"bdayquillon_stophour", ControlMessageNumber(M::StopHour)},
        {"bdayquillon_go24hrs", ControlMessageNumber(M::Go24Hrs)},
        {"bdayquillon_hoursbtwxt", ControlMessageNumber(M::HoursBetwixt)},
        {"bdayquillon_trayicon", ControlMessageNumber(M::TrayIcon)},
    };
}

TEST(ControlMessages, EveryNameIsRegisteredUnderItsOwnNumber) {
    EXPECT_TRUE(ControlMessagesOk());
    std::set<UINT> distinct;
    for (const NamedNumber& message : NumbersByName()) {
        EXPECT_NE(message.number, 0u) << message.name;
        // RegisterWindowMessageA returns the number already held for a name registered earlier in
        // the session, so an equal result shows the message was registered under exactly this
        // name.
        EXPECT_EQ(RegisterWindowMessageA(message.name), message.number) << message.name;
        distinct.insert(message.number);
    }
    // The set collapses equal numbers, so the ten pairs must give ten entries; two messages
    // sharing a number would give fewer.
    EXPECT_EQ(distinct.size(), NumbersByName().size());
}

TEST(ControlMessages, RegisteringAgainChangesNothing) {
    const UINT onTop = ControlMessageNumber(ControlMessage::OnTop);
    const UINT trayIcon = ControlMessageNumber(ControlMessage::TrayIcon);
    // Registering the same names a second time must give back the numbers of the first
    // registration.
    RegisterControlMessages();
    EXPECT_EQ(ControlMessageNumber(ControlMessage::OnTop), onTop);
    EXPECT_EQ(ControlMessageNumber(ControlMessage::TrayIcon), trayIcon);
}

TEST(ControlMessages, AnotherProcessGetsTheSameNumbers) {
    ChildProcess probe(CommandLineOf(BesideThisProgram("settings_probe.exe"), "messages"));
    // The probe prints its ControlMessagesOk result first, then one number per entry of
    // kControlMessages, so that table must list the messages in the order NumbersByName does.
    EXPECT_EQ(probe.ReadLine(), "ok 1");
    for (const NamedNumber& message : NumbersByName()) {
        EXPECT_EQ(probe.ReadLine(), std::to_string(message.number)) << message.name;
    }
    // The probe exits with 2 on a bad mode and 1 when flushing its output fails, so 0 means every
    // line was written.
    EXPECT_EQ(probe.WaitForExit(10000), 0ul);
}

}  // namespace
