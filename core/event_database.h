#pragma once
// Every event of one events file, held in two orders at once, with positional
// access in either and the file rewritten after every change.
//
//   by name:  last name, first name, day of the year, year, description
//   by date:  day of the year, year, last name, first name, description
//
// Names compare byte by byte as unsigned characters, a shorter string first
// when it is the start of the longer one ("Zoe" before "adam", "Doe" before
// "Doe Jr"); NoYear (-1) comes before every year. Two events that none of the
// five keys tells apart are one event to the database, so 29 February and
// 1 March of the same person, description and year are one event in a common
// year.
//
// The day of the year is that of the calendar year in which the database was
// loaded. A database kept open across New Year therefore keeps its orders and
// its positions, instead of reshuffling (or suddenly holding two equal)
// 29 February and 1 March events when the year's leap status changes.
//
// Positions are 0-based. `At` costs O(1), `IndexOf` and `IndexInOtherOrder`
// O(log n) at most, so walking every position is O(n log n) at worst; `Add`
// and `Remove` cost O(n) besides rewriting the file. The name order is sorted
// the first time anything asks for it (O(n log n), once): the notifier reads
// only the date order, and loading stays a read of the file.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "event.h"

enum class AddResult {
    Added,
    Duplicate,   // an equal event (under the keys above) is held: nothing changed
    SaveFailed,  // the file could not be rewritten: it and the database are as they were
};

enum class RemoveResult {
    Removed,
    NoSuchPosition,  // the position is at or past the end: nothing changed
    SaveFailed,      // the file could not be rewritten: it and the database are as they were
};

// Replaces the events file at `path` with these events (in date order) in one
// step; false when it could not, the old file then being as it was.
using EventsFileWriter =
    std::function<bool(const std::string& path, const std::vector<Event>& byDate)>;

class EventDatabase {
public:
    // Reads the events file at `path`; of events that are equal under the keys
    // above only the first in the file is kept. A missing or unreadable file
    // gives an empty database. Throws EventFileError on a bad record. Does not
    // write the file.
    explicit EventDatabase(std::string path);
    // The same, saving through `writer`: a test can fail a chosen write.
    EventDatabase(std::string path, EventsFileWriter writer);

    int Count() const { return static_cast<int>(byDate_.size()); }

    // The event at `index` in the chosen order; a position at or past the end
    // (also -1 passed through an int) gives the last event, and an empty
    // database gives a default-constructed event.
    const Event& At(unsigned index, bool byName) const;

    // Position of the event equal to `event` in all six fields, or -1. An
    // event that only shares the held one's day of the year (29 February
    // against 1 March in a common year) is not found.
    int IndexOf(const Event& event, bool byName) const;

    // Where the event at `index` of one order stands in the other order; -1
    // when the database is empty.
    int IndexInOtherOrder(unsigned index, bool byName) const;

    // Position in the date order of the first event whose day of the year is
    // `dayOfYear` or later; Count() when there is none.
    unsigned FirstOnOrAfterDay(int dayOfYear) const;

    // Adds the event and rewrites the file.
    [[nodiscard]] AddResult Add(const Event& event);

    // Removes the event at `index` of the chosen order and rewrites the file.
    [[nodiscard]] RemoveResult Remove(unsigned index, bool byName);

    // Replaces the file with the header and every event in date order, in one
    // step; false when it could not, and the old file is then as it was.
    bool Save() const;

    // Every event in the chosen order, for range-for.
    auto InOrder(bool byName) const {
        return std::views::iota(0u, static_cast<unsigned>(byDate_.size())) |
               std::views::transform(
                   [this, byName](unsigned i) -> const Event& { return At(i, byName); });
    }

    const std::string& Path() const { return path_; }

private:
    // Puts the events read from a file in date order, keeping the first of
    // equal events in the file.
    void SortByDateKeepingFirst();
    // The name order, sorted on first use.
    const std::vector<std::uint32_t>& NameOrder() const;
    std::vector<std::uint32_t> SortedByName() const;

    static std::array<int, 14> DaysBeforeMonths(int year);
    int DayOfYear(const Event& event) const;
    bool DateLess(const Event& a, const Event& b) const;
    bool NameLess(const Event& a, const Event& b) const;
    // Where `event` stands, or would stand, in each order.
    std::size_t DatePosition(const Event& event) const;
    std::size_t NamePosition(const Event& event) const;

    std::string path_;
    EventsFileWriter writer_;
    // Days before each month (indexed 0 to 13, as Event::Month holds any
    // int) in the calendar of the year loaded in: the day of the year of an
    // event is that plus its day.
    std::array<int, 14> daysBeforeMonth_;
    std::vector<Event> byDate_;  // the events, in date order
    // Positions in byDate_, in name order; none until first asked for. A
    // cache that const reads fill in: the database is used from one thread.
    mutable std::optional<std::vector<std::uint32_t>> byName_;
};
