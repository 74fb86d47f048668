#pragma once
// The ten registered window messages by which the main program commands the
// notifier, one table of name and meaning. Registering a name gives the same
// number in every process, so both programs register these names and compare
// numbers. A name is the whole agreement between them, so it never changes:
// a main program commands whatever notifier runs in the session, which may
// come from another copy or release (an installed one and a portable one,
// say). The table's order is the order of registration.

#include <array>
#include <cstddef>

enum class ControlMessage {
    OnTop,
    DaysInAdvance,
    NotifyNow,
    SetNewTimer,
    KillNotifier,
    StartHour,
    StopHour,
    Go24Hrs,
    HoursBetwixt,
    TrayIcon,
};

struct NamedControlMessage {
    ControlMessage Message;
    const char* Name;
};

inline constexpr std::array<NamedControlMessage, 10> kControlMessages{{
    {ControlMessage::OnTop, "bdayquillon_ontop"},
    {ControlMessage::DaysInAdvance, "bdayquillon_daysinadv"},
    {ControlMessage::NotifyNow, "bdayquillon_notifynow"},
    {ControlMessage::SetNewTimer, "bdayquillon_setnewtimer"},
    {ControlMessage::KillNotifier, "bdayquillon_matarnotifier"},
    {ControlMessage::StartHour, "bdayquillon_starthour"},
    {ControlMessage::StopHour, "bdayquillon_stophour"},
    {ControlMessage::Go24Hrs, "bdayquillon_go24hrs"},
    {ControlMessage::HoursBetwixt, "bdayquillon_hoursbtwxt"},
    {ControlMessage::TrayIcon, "bdayquillon_trayicon"},
}};

constexpr std::size_t ControlMessageIndex(ControlMessage message) {
    return static_cast<std::size_t>(message);
}

// Every message stands at its own index, so that finding its row is indexing.
static_assert([] {
    for (std::size_t i = 0; i < kControlMessages.size(); ++i) {
        if (ControlMessageIndex(kControlMessages[i].Message) != i) return false;
    }
    return true;
}());

constexpr const char* ControlMessageName(ControlMessage message) {
    return kControlMessages[ControlMessageIndex(message)].Name;
}
