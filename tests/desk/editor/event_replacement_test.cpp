/*
 * Checks ReplaceEvent against an EventDatabase whose save callback counts its calls and can be
 * made to fail on chosen write numbers. Each case starts from a fresh events file holding three
 * events, replaces the event at a position in name order, and then compares four things: the
 * result, the file's bytes, the events held in memory in date order and the number of writes
 * tried. A refused write must leave both the file and memory holding the old event. A successful
 * update takes exactly one write, so failures after it change nothing. A duplicate or a position
 * out of range is refused before any write is tried.
 */
#include "event_replacement.h"

#include <gtest/gtest.h>

#include <set>

#include "calendar.h"
#include "event_file.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace {

// By last name (Adams, Lee, Smith) the order is Zoe, Ann, Robert at positions 0 to 2, while by
// month the order is Ann, Robert, Zoe; the cases rely on these two orders differing.
const Event kAnn{.FirstName = "Ann",
                 .LastName = "Lee",
                 .Description = "Birthday",
                 .Month = 3,
                 .Day = 7,
                 .Year = 1970};
// Robert has no year, so a replacement that adds one is a real change and not an equal event.
const Event kRobert{.FirstName = "Robert",
                    .LastName = "Smith",
                    .Description = "Anniversary",
                    .Month = 6,
                    .Day = 1,
                    .Year = NoYear};
const Event kZoe{.FirstName = "Zoe",
                 .LastName = "Adams",
                 .Description = "Birthday",
                 .Month = 11,
                 .Day = 2,
                 .Year = 2001};

struct Case {
    const char* story;
    unsigned position;  // in the name order: Zoe, Ann, Robert
    // The event put in place of the one at position.
    Event updated;
    std::set<int> failingWrites;  // counted from 1, the first write the update tries
    // The result ReplaceEvent must return.
    Replacement outcome;
    std::vector<Event> storedAfter;  // in date order, in memory and in the file
    // Calls made to the save callback; a refused duplicate or position must reach no save at all.
    int writesTried;
};

TEST(EventReplacement, TheEditedEventIsKeptWheneverTheNewOneCannotBeStoredAndOneWriteStoresIt) {
    PinnedClock pin({2026, 12, 20, 12, 0, 0});
    // Same month and day as kRobert but another first name and a year, so it takes Robert's place
    // in date order between Ann and Zoe.
    const Event robert1999{.FirstName = "Bob",
                           .LastName = "Smith",
                           .Description = "Anniversary",
                           .Month = 6,
                           .Day = 1,
                           .Year = 1999};
    // Even with writes 1 to 3 refused, only one write is tried: a failed save is reported and not
    // retried.
    const Case cases[] = {
        {"replaced", 2, robert1999, {}, Replacement::Replaced, {kAnn, robert1999, kZoe}, 1},
        {"the write fails", 2, robert1999, {1}, Replacement::SaveFailed, {kAnn, kRobert, kZoe}, 1},
        {"the file refuses every write",
         2,
         robert1999,
         {1, 2, 3},
         Replacement::SaveFailed,
         {kAnn, kRobert, kZoe},
         1},
        // A file that takes one write and then no more, as when another
        // program opens it at the wrong moment: the update is that one write.
        {"the file refuses every write after the first",
         2,
         robert1999,
         {2, 3},
         Replacement::Replaced,
         {kAnn, robert1999, kZoe},
         1},
        {"an equal event held", 2, kAnn, {}, Replacement::Duplicate, {kAnn, kRobert, kZoe}, 0},
        {"no such position", 3, robert1999, {}, Replacement::NoSuchEvent, {kAnn, kRobert, kZoe}, 0},
    };
    // A fresh folder and file for each case, so no case sees another's writes.
    for (const Case& c : cases) {
        TempDir folder;
        const std::string path = folder.File("events.csv");
        // Seeded directly and not through the counting callback, so writes starts at zero.
        ASSERT_TRUE(WriteEventsFile(path, {kAnn, kRobert, kZoe}));
        int writes = 0;
        // The counter is bumped before the check, so the update's first write is number 1; a
        // refused write returns false without touching the file, which leaves the old bytes for
        // the file comparison below.
        EventDatabase events(path, [&](const std::string& to, const std::vector<Event>& byDate) {
            return !c.failingWrites.contains(++writes) && WriteEventsFile(to, byDate);
        });
        // With true, positions count in name order, so position 2 must be kRobert before the
        // replacement.
        ASSERT_EQ(events.At(2, true), kRobert);

        EXPECT_EQ(ReplaceEvent(events, c.position, true, c.updated), c.outcome) << c.story;
        // The file must match, byte for byte, a fresh write of the expected events in date order.
        EXPECT_EQ(ReadBytes(path), FormatEventsFile(c.storedAfter)) << c.story;
        std::vector<Event> held;
        // false walks the held events in date order, the order storedAfter lists them in.
        for (const Event& event : events.InOrder(false))
            held.push_back(event);
        EXPECT_EQ(held, c.storedAfter) << c.story;
        EXPECT_EQ(writes, c.writesTried) << c.story;
    }
}

}  // namespace
