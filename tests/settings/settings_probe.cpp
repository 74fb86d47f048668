// Second process for the settings tests: runs the settings code from its own
// folder and writes what it found. Usage: settings_probe MODE
//   messages        "ok 1" or "ok 0", then the ten control message numbers in
//                   the order of registration, one per line
//   directory       ProgramDirectory()
//   start-notifier  1 when StartNotifier() reported true, else 0
#include <cstdio>
#include <string>

#include "control_messages.h"
#include "notifier_control.h"
#include "program_directory.h"

namespace {
void WriteControlMessages() {
    std::printf("ok %d\n", ControlMessagesOk() ? 1 : 0);
    for (const NamedControlMessage& message : kControlMessages) {
        std::printf("%u\n", ControlMessageNumber(message.Message));
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string mode = argv[1];
    if (mode == "messages") {
        WriteControlMessages();
    } else if (mode == "directory") {
        std::printf("%s\n", ProgramDirectory().c_str());
    } else if (mode == "start-notifier") {
        std::printf("%d\n", StartNotifier() ? 1 : 0);
    } else {
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
