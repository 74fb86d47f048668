#include "control_messages.h"

#include <algorithm>
#include <array>

#include "control_message_names.h"

namespace {
// Constant-initialised, so they are valid before any code of the program runs,
// even code that asks for the numbers while other files initialise.
ControlMessageNumbers numbers;
bool allRegistered = false;
// Each program has one thread; a plain counter keeps registration to once.
int registrationCalls = 0;

// Every field of ControlMessageNumbers, in the order of kControlMessageNames.
constexpr std::array<UINT ControlMessageNumbers::*, kControlMessageNames.size()> kFields{
    &ControlMessageNumbers::OnTop,        &ControlMessageNumbers::DaysInAdvance,
    &ControlMessageNumbers::NotifyNow,    &ControlMessageNumbers::SetNewTimer,
    &ControlMessageNumbers::KillNotifier, &ControlMessageNumbers::StartHour,
    &ControlMessageNumbers::StopHour,     &ControlMessageNumbers::Go24Hrs,
    &ControlMessageNumbers::HoursBetwixt, &ControlMessageNumbers::TrayIcon,
};

// Runs while the program initialises, before its entry point.
[[maybe_unused]] const bool registeredBeforeEntry = (RegisterControlMessages(), true);
}  // namespace

void RegisterControlMessages() {
    if (registrationCalls++ > 0) return;
    for (std::size_t i = 0; i < kControlMessageNames.size(); ++i) {
        numbers.*kFields[i] = RegisterWindowMessageA(kControlMessageNames[i]);
    }
    allRegistered =
        std::all_of(kFields.begin(), kFields.end(),
                    [](UINT ControlMessageNumbers::*field) { return numbers.*field != 0; });
}

const ControlMessageNumbers& ControlMessageIds() {
    RegisterControlMessages();
    return numbers;
}

bool ControlMessagesOk() {
    RegisterControlMessages();
    return allRegistered;
}

UINT ForceResortMessageId() {
    static const UINT id = RegisterWindowMessageA(kForceResortMessageName);
    return id;
}
