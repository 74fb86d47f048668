// One check of the notifier as a process of its own, so that it can be timed
// and measured whole, start to end, beside another program: reads the events
// file named on the command line and prints the sentences of the coming week.
// The file-access lock is left out: it is a Windows object, and taking it
// costs the same whatever the file holds.
#include <cstdio>
#include <string>

#include "upcoming_events.h"

namespace {
// The notifier's window when the user has not changed it.
constexpr unsigned kDaysInAdvance = 7;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: notifier_check EVENTS_FILE\n");
        return 2;
    }
    const UpcomingEvents found = UpcomingEventsIn(LoadUpcomingEvents(argv[1], kDaysInAdvance));
    if (!found.Failure.empty()) {
        std::fprintf(stderr, "%s\n", found.Failure.c_str());
        return 1;
    }
    std::string text;
    for (const std::string& line : found.Lines)
        text.append(line).append("\n");
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
