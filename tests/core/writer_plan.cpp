/*
 * Generates the writer's script of changes and replays it, so any process can check a state of the
 * events file against that script. PlannedChanges gives each round an add and, in most rounds, a
 * removal. PlannedStates starts from the standing events as an EventSet, applies the list in order
 * and counts the changes applied in step_.
 */
#include "writer_plan.h"

#include <string>

namespace {
// Rounds 10, 20, 30 and so on keep their event: the next round skips removing it.
bool KeptForGood(int round) { return round % 10 == 0; }
}  // namespace

std::vector<Event> StandingEvents(int count) {
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        events.push_back({.FirstName = "Standing",
                          .LastName = "Family" + std::to_string(i),
                          .Description = "Birthday",
                          .Month = 1 + i % 12,
                          .Day = 1 + i % 28,
                          .Year = 1900 + i % 100});
    }
    return events;
}

Event EventOfRound(int round) {
    // Rounds divisible by 3 get NoYear, so the file holds both forms of year. Day runs from 1 to
    // 31 whatever the month, e.g. round 30 gives July 31.
    return {.FirstName = "Racing",
            .LastName = "Round" + std::to_string(round),
            .Description = "Anniversary",
            .Month = 1 + round % 12,
            .Day = 1 + round % 31,
            .Year = round % 3 == 0 ? NoYear : 1950 + round % 70};
}

std::vector<PlannedChange> PlannedChanges(int rounds) {
    std::vector<PlannedChange> changes;
    for (int round = 1; round <= rounds; ++round) {
        changes.push_back({true, EventOfRound(round)});
        // Round 1 has no earlier event to remove. Round 11 adds Round11 and keeps Round10; round
        // 12 adds Round12 and removes Round11.
        if (round > 1 && !KeptForGood(round - 1))
            changes.push_back({false, EventOfRound(round - 1)});
    }
    return changes;
}

PlannedStates::PlannedStates(int standing, int rounds)
    : changes_(PlannedChanges(rounds)), current_(AsSet(StandingEvents(standing))) {}

void PlannedStates::Apply(const PlannedChange& change) {
    if (change.add) {
        current_.insert(change.event);
    } else {
        current_.erase(change.event);
    }
}

bool PlannedStates::SkipTo(const EventSet& seen) {
    // Sets compare with ByEveryField, so a state matches only when every field of every event
    // agrees. A state that is never matched leaves step_ at the end.
    while (current_ != seen) {
        if (AtEnd()) return false;
        Apply(changes_[step_++]);
    }
    return true;
}

EventSet PlannedStates::Final() const {
    PlannedStates last = *this;
    while (!last.AtEnd())
        last.Apply(last.changes_[last.step_++]);
    return last.current_;
}

EventSet AsSet(const std::vector<Event>& events) { return EventSet(events.begin(), events.end()); }
