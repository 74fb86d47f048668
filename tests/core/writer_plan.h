#pragma once
// What the writer of the race and kill tests does to the events file, known
// to every process that takes part, so that each can tell a state of the file
// the writer made from one it never made.
//
// The file starts with a number of standing events. Round r adds the event of
// round r and then removes the one of round r - 1, unless that one is kept
// for good (every tenth), so the file both grows and shrinks as it goes.

#include <set>
#include <tuple>
#include <vector>

#include "event.h"

struct ByEveryField {
    bool operator()(const Event& a, const Event& b) const {
        return std::tie(a.LastName, a.FirstName, a.Description, a.Month, a.Day, a.Year) <
               std::tie(b.LastName, b.FirstName, b.Description, b.Month, b.Day, b.Year);
    }
};
using EventSet = std::set<Event, ByEveryField>;

std::vector<Event> StandingEvents(int count);
Event EventOfRound(int round);

struct PlannedChange {
    bool add;  // else remove
    Event event;
};

std::vector<PlannedChange> PlannedChanges(int rounds);

// Walks the states of the file in the order the writer makes them.
class PlannedStates {
public:
    PlannedStates(int standing, int rounds);

    const EventSet& Current() const { return current_; }
    std::size_t Step() const { return step_; }
    bool AtEnd() const { return step_ == changes_.size(); }

    // Moves forward, never back, to the first state equal to `seen`; false
    // (and at the end) when the writer never makes that state from here on.
    bool SkipTo(const EventSet& seen);

    // The state after every change.
    EventSet Final() const;

private:
    void Apply(const PlannedChange& change);

    std::vector<PlannedChange> changes_;
    EventSet current_;
    std::size_t step_ = 0;
};

EventSet AsSet(const std::vector<Event>& events);
