#pragma once
// Every event of one events file, held in two orders at once, with positional
// access in either and the file rewritten after every change. The orders
// are those of event_order.h, by name and by date ("Zoe" before "adam", "Doe"
// before "Doe Jr"). Two events that none of the five keys tells apart are
// one event to the database, so 29 February and 1 March of the same person,
// description and year are one event in a common year.
//
// The day of the year is that of the calendar year in which the database was
// loaded. A database kept open across New Year therefore keeps its orders and
// its positions, instead of reshuffling (or suddenly holding two equal)
// 29 February and 1 March events when the year's leap status changes.
//
// Positions are 0-based. `At` costs O(1), `IndexOf` and `IndexInOtherOrder`
// O(log n) at most, so walking every position is O(n log n) at worst; `Add`
// `Remove` and `Replace` cost O(n) besides rewriting the file. The name order is sorted
// the first time anything asks for it (O(n log n), once), so loading stays a
// read of the file.
//
// The database keeps the file's bytes as they were read and a few bytes per
// event that say where its texts stand in them; an Event, with its three
// strings, is made only when `At` or a walk through `InOrder` asks for it.
// So every Event handed out is a copy the caller owns: no `Add`, `Remove` or
// end of the database changes or invalidates it. Only `ViewAt`'s views look
// at the database's own texts, and hold until it next changes.
// What moves are positions: after an `Add` or a `Remove` the events behind
// the place of the change stand one place further on or back (after a
// `Replace`, those between the old place and the new), so a position
// held across a change must be looked up again (`IndexOf`). The range that
// `InOrder` returns reads the database at each step: it must not outlive the
// database, and its length is the count when it was made.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "event.h"
#include "event_view.h"
#include "events_file_bytes.h"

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

enum class ReplaceResult {
    Replaced,
    NoSuchPosition,  // the position is at or past the end: nothing changed
    Duplicate,       // another held event is equal to the new one: nothing changed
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
    // The same, saving through `writer`: a test can fail a chosen write. An
    // empty writer saves as the first constructor's database does.
    EventDatabase(std::string path, EventsFileWriter writer);

    int Count() const { return static_cast<int>(byDate_.size()); }

    // The event at `index` in the chosen order; a position at or past the end
    // (also -1 passed through an int) gives the last event, and an empty
    // database gives a default-constructed event.
    Event At(unsigned index, bool byName) const;
    // The same event as a view of the database's own texts, made without
    // copying them: valid until the database next changes.
    EventView ViewAt(unsigned index, bool byName) const;

    // Position of the event equal to `event` in all six fields, or -1. An
    // event that only shares the held one's day of the year (29 February
    // against 1 March in a common year) is not found.
    int IndexOf(const Event& event, bool byName) const;

    // Where the event at `index` of one order stands in the other order; -1
    // when the database is empty.
    int IndexInOtherOrder(unsigned index, bool byName) const;

    // Adds the event and rewrites the file.
    [[nodiscard]] AddResult Add(const Event& event);

    // Removes the event at `index` of the chosen order and rewrites the file.
    [[nodiscard]] RemoveResult Remove(unsigned index, bool byName);

    // Puts `event` in the place of the one at `index` of the chosen order and
    // rewrites the file once, so the old event leaves the file only when the
    // new one enters it. The new event may be equal to the old one under the
    // keys (a changed year of a 1 March event, say), but not to any other.
    [[nodiscard]] ReplaceResult Replace(unsigned index, bool byName, const Event& event);

    // Replaces the file with the header and every event in date order, in one
    // step; false when it could not, and the old file is then as it was.
    bool Save() const;

    // Every event in the chosen order, for range-for; each made as it is
    // reached.
    auto InOrder(bool byName) const {
        return std::views::iota(0u, static_cast<unsigned>(byDate_.size())) |
               std::views::transform([this, byName](unsigned i) { return At(i, byName); });
    }

    const std::string& Path() const { return path_; }

private:
    // One event in twelve bytes. An event read from the file has its texts
    // standing in the file's bytes as the file's columns put them, first
    // name, last name and description with one comma between them, so one
    // offset and three lengths find them. Any other event (an added one, or
    // one whose text the reader cut at 255 bytes) is held whole, apart.
    struct Record {
        std::uint32_t Texts;  // offset of the first name in bytes_; of a whole event, its slot
        std::uint8_t FirstNameLength;
        std::uint8_t LastNameLength;
        std::uint8_t DescriptionLength;
        std::uint8_t Month;  // kHeldWhole for a whole event
        std::int16_t Year;
        std::uint8_t Day;
    };
    static constexpr std::uint8_t kHeldWhole = 0;

    EventView ViewOf(const Record& record) const;
    // Appends the record of an event read from bytes_, held whole when it
    // must be.
    void AppendFileRecord(const EventView& event);
    Record WholeRecord(const EventView& event);
    // Frees the slot of a whole event no record refers to any more.
    void ReleaseWhole(const Record& record);

    // Puts the events read from a file in date order, keeping the first of
    // equal events in the file.
    void SortByDateKeepingFirst();
    // The name order, sorted on first use.
    const std::vector<std::uint32_t>& NameOrder() const;
    std::vector<std::uint32_t> SortedByName() const;

    static std::array<int, 14> DaysBeforeMonths(int year);
    int DayOfYear(const EventView& event) const;
    bool DateLess(const EventView& a, const EventView& b) const;
    bool NameLess(const EventView& a, const EventView& b) const;
    // Where `event` stands, or would stand, in each order.
    std::size_t DatePosition(const EventView& event) const;
    std::size_t NamePosition(const EventView& event) const;

    // The file's bytes for the events, in date order.
    std::string FileContent() const;

    std::string path_;
    EventsFileWriter writer_;
    // Days before each month (indexed 0 to 13, as Event::Month holds any
    // int) in the calendar of the year loaded in: the day of the year of an
    // event is that plus its day.
    std::array<int, 14> daysBeforeMonth_;
    EventsFileBytes bytes_;                 // the file as loaded; never changed
    std::deque<Event> whole_;               // events held whole; a deque, so none moves
    std::vector<std::uint32_t> freeWhole_;  // slots of whole_ free for reuse
    std::vector<Record> byDate_;            // the events, in date order
    // Positions in byDate_, in name order; none until first asked for. A
    // cache that const reads fill in: the database is used from one thread.
    mutable std::optional<std::vector<std::uint32_t>> byName_;
};
