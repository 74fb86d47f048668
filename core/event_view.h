#pragma once
// An event whose texts stand somewhere else: in an events file's bytes, or in
// an Event. Reading and ordering events works on these, so that an Event with
// its three strings is made only for the events somebody asks for.
//
// A view is valid as long as the texts it looks at stay where they are.

#include <string_view>

#include "event.h"

struct EventView {
    std::string_view FirstName;
    std::string_view LastName;
    std::string_view Description;
    int Month = 0;
    int Day = 0;
    int Year = NoYear;

    static EventView Of(const Event& event) {
        return {.FirstName = event.FirstName,
                .LastName = event.LastName,
                .Description = event.Description,
                .Month = event.Month,
                .Day = event.Day,
                .Year = event.Year};
    }

    Event ToEvent() const {
        return {.FirstName = std::string(FirstName),
                .LastName = std::string(LastName),
                .Description = std::string(Description),
                .Month = Month,
                .Day = Day,
                .Year = Year};
    }

    // All six fields, the texts byte for byte, as Event's equality.
    friend bool operator==(const EventView&, const EventView&) = default;
};
