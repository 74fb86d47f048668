#include "control_messages.h"

#include <algorithm>
#include <array>

namespace {
// Constant-initialised, so they are valid before any code of the program runs,
// even code that asks for the numbers while other files initialise.
std::array<UINT, kControlMessages.size()> numbers{};
bool allRegistered = false;
// Each program has one thread; a plain counter keeps registration to once.
int registrationCalls = 0;

// Runs while the program initialises, before its entry point.
[[maybe_unused]] const bool registeredBeforeEntry = (RegisterControlMessages(), true);
}  // namespace

void RegisterControlMessages() {
    if (registrationCalls++ > 0) return;
    for (const NamedControlMessage& message : kControlMessages) {
        numbers[ControlMessageIndex(message.Message)] = RegisterWindowMessageA(message.Name);
    }
    allRegistered = std::all_of(numbers.begin(), numbers.end(), [](UINT n) { return n != 0; });
}

UINT ControlMessageNumber(ControlMessage message) {
    RegisterControlMessages();
    return numbers[ControlMessageIndex(message)];
}

bool ControlMessagesOk() {
    RegisterControlMessages();
    return allRegistered;
}
