#pragma once
// The events editor's entry area, without Windows: whether what the user
// typed makes an event, and whether leaving it would drop one.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "event.h"
#include "event_database.h"
#include "event_text_field.h"

// What the entry area holds.
struct EntryFields {
    std::string FirstName;
    std::string LastName;
    std::string Description;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31; 0 when no day is chosen
    std::string YearText;
};

// The event the fields describe, or the text of the first problem.
std::variant<Event, std::string_view> ReadEntry(const EntryFields& fields);

// The text ReadEntry gives for a negative year; leaving the entry area with
// such a year points it out too.
inline constexpr std::string_view kInvalidYearText = "Invalid Year Entered";

// Whether leaving the entry area would drop an event the user typed but did
// not save: all three texts filled and no equal event stored. An entry that
// cannot be saved as it is (a comma in a name, a year to come, a date the
// calendar lacks) counts too: the user is asked, and saving it then says why
// it cannot be. A negative year is pointed out as invalid as well.
enum class PendingEntry { None, Pending, PendingWithInvalidYear };
PendingEntry FindPendingEntry(const EntryFields& fields, const EventDatabase& events);
