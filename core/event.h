#pragma once
// One yearly event of one person: a birthday, an anniversary, any free text.

#include <string>

constexpr int NoYear = -1;

// The fields stand in the events file's order, so that an event built by
// name (designated initialisers, which must follow this order) with two of
// them swapped does not compile.
struct Event {
    std::string FirstName;
    std::string LastName;
    std::string Description;
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31, not checked against the month's length
    int Year = NoYear;

    // Day of the year in the current year's calendar, so 29 February of a
    // common year falls on 1 March's day and sorts with it.
    int DayOfYear() const;

    friend bool operator==(const Event&, const Event&) = default;
};
