/*
 * Checks EventDatabase, which loads events from a CSV file, drops repeats and keeps them in two
 * orders at once. The name order goes by last name, first name, day of year, year and description;
 * the date order goes by day of year, year, last name, first name and description. Add, Remove and
 * Replace change both orders and then rewrite the whole file in date order. A refused change
 * writes nothing, and a failed write leaves memory and file as they were. The clock is pinned in
 * 2026, a common year, so 29 February shares 1 March's day of year and counts as a duplicate of
 * it.
 */
#include "event_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <vector>

#include "atomic_file.h"
#include "calendar.h"
#include "event_file.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Builds an event; with no year given it holds NoYear, and its description defaults to "Birthday".
Event E(const char* first, const char* last, int month, int day, int year = NoYear,
        const char* description = "Birthday") {
    return {.FirstName = first,
            .LastName = last,
            .Description = description,
            .Month = month,
            .Day = day,
            .Year = year};
}

// One event as the tests write it: "First Last m/d/y Description".
std::string Show(const Event& e) {
    return e.FirstName + " " + e.LastName + " " + std::to_string(e.Month) + "/" +
           std::to_string(e.Day) + "/" + std::to_string(e.Year) + " " + e.Description;
}

std::vector<std::string> Shown(const std::vector<Event>& events) {
    std::vector<std::string> shown;
    for (const Event& e : events)
        shown.push_back(Show(e));
    return shown;
}

// Lists the database's events as strings, in name order when byName is true and otherwise in date
// order, so a failing order prints readably.
std::vector<std::string> OrderOf(const EventDatabase& database, bool byName) {
    std::vector<std::string> shown;
    for (const Event& e : database.InOrder(byName))
        shown.push_back(Show(e));
    return shown;
}

// Members are built in the order declared, so folder_ exists before path_ is made from it.
class EventDatabaseTest : public ::testing::Test {
protected:
    // 2026 is a common year: 29 February falls on 1 March's day.
    PinnedClock pin_{{2026, 12, 20, 12, 0, 0}};
    TempDir folder_;
    const std::string path_ = folder_.File("events.csv");

    // Writes the events in the order given, as another program might have.
    void WriteFile(const std::vector<Event>& events) {
        // FormatEventsFile keeps the order given, so the file can hold events out of date order or
        // repeated.
        WriteBytes(path_, FormatEventsFile(events));
    }

    // Dates the file back an hour, so that any rewrite shows in its time.
    fs::file_time_type AgeFile() {
        // Moving the time back an hour means any rewrite, stamped with the current time, would
        // change the time read afterwards.
        const fs::file_time_type old = fs::last_write_time(path_) - std::chrono::hours(1);
        fs::last_write_time(path_, old);
        return old;
    }
};

TEST_F(EventDatabaseTest, BothOrdersFollowTheirKeys) {
    struct Case {
        const char* what;
        std::vector<Event> file;
        std::vector<Event> byName;
        std::vector<Event> byDate;
    };
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    const Event upper = E("Ann", "Smith", 6, 1, 1990);
    const Event lower = E("Ann", "smith", 5, 1, 1990);
    const Event zoe = E("Zoe", "Zoe", 7, 1, 1990);
    const Event adam = E("adam", "adam", 7, 1, 1990);
    const Event doe = E("John", "Doe", 8, 1, 1990);
    const Event doeJr = E("John", "Doe Jr", 8, 1, 1990);
    const Event withYear = E("Jane", "Doe", 9, 9, 1970);
    const Event noYear = E("Jane", "Doe", 9, 9, NoYear);
    const Event leapDay = E("Bo", "Ray", 2, 29, 1996);
    const Event marchFirst = E("Al", "Ray", 3, 1, 1996);
    const Event marchSecond = E("Al", "Ray", 3, 2, 1900);
    const Event anniversary = E("Jane", "Doe", 3, 14, 1970, "Anniversary");
    // Last names of 17 bytes that agree in their first 16, where a short key
    // ends; their first names would order them the other way.
    const Event longA = E("Zed", "Abcdefghijklmnopa", 4, 4, 1990);
    const Event longB = E("Amy", "Abcdefghijklmnopb", 4, 4, 1980);
    const Event longShorter = E("Zed", "Abcdefghijklmnop", 4, 4, 1970);
    // Bytes compare unsigned: "Zoe" comes before "adam" since 'Z' is below 'a', and "Doe" comes
    // before "Doe Jr" as its prefix. In 2026, 29 February and 1 March share day 60, so by date
    // Bo's 29 February falls between Al's 1 March and Al's 2 March.
    const Case cases[] = {
        {"name or date first", {janeDoe, adamZed}, {janeDoe, adamZed}, {adamZed, janeDoe}},
        {"case matters, capitals first", {lower, upper}, {upper, lower}, {lower, upper}},
        {"unsigned bytes, not the locale", {adam, zoe}, {zoe, adam}, {zoe, adam}},
        {"the shorter name first", {doeJr, doe}, {doe, doeJr}, {doe, doeJr}},
        {"no year before a year", {withYear, noYear}, {noYear, withYear}, {noYear, withYear}},
        {"29 February sorts as 1 March, then by year and name",
         {marchSecond, marchFirst, leapDay},
         {marchFirst, marchSecond, leapDay},
         {marchFirst, leapDay, marchSecond}},
        {"long names told apart after their 16th byte",
         {longB, longA, longShorter},
         {longShorter, longA, longB},
         {longShorter, longB, longA}},
        {"description last",
         {janeDoe, anniversary},
         {anniversary, janeDoe},
         {anniversary, janeDoe}},
    };
    for (const Case& c : cases) {
        WriteFile(c.file);
        const EventDatabase database(path_);
        EXPECT_EQ(OrderOf(database, true), Shown(c.byName)) << c.what;
        EXPECT_EQ(OrderOf(database, false), Shown(c.byDate)) << c.what;
        // Asserted, so that a wrong count stops the case before positions are compared.
        ASSERT_EQ(database.Count(), static_cast<int>(c.file.size())) << c.what;
        // At and IndexOf must undo each other in each order at every position.
        for (unsigned i = 0; i < c.file.size(); ++i) {
            EXPECT_EQ(database.At(i, true), c.byName[i]) << c.what << " at " << i;
            EXPECT_EQ(database.At(i, false), c.byDate[i]) << c.what << " at " << i;
            EXPECT_EQ(database.IndexOf(c.byName[i], true), static_cast<int>(i)) << c.what;
            EXPECT_EQ(database.IndexOf(c.byDate[i], false), static_cast<int>(i)) << c.what;
        }
    }
}

TEST_F(EventDatabaseTest, LoadingKeepsTheFirstOfEqualEventsAndSavingWritesItOnce) {
    const Event marchFirst = E("Al", "Ray", 3, 1, 1996);
    const Event leapDay = E("Al", "Ray", 2, 29, 1996);  // the same day in 2026
    const Event other = E("Bo", "Ray", 1, 5, 1990);
    // Only the first marchFirst is kept: the second is the same event, and leapDay has the same
    // keys in 2026.
    WriteFile({marchFirst, other, marchFirst, leapDay});
    EventDatabase database(path_);
    EXPECT_EQ(OrderOf(database, false), Shown({other, marchFirst}));
    EXPECT_EQ(OrderOf(database, true), Shown({marchFirst, other}));

    ASSERT_TRUE(database.Save());
    // Save writes each kept event once, in date order: 5 January before 1 March.
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({other, marchFirst}));

    WriteFile({leapDay, marchFirst});
    // With leapDay first in the file, it is the one kept and marchFirst is dropped.
    EXPECT_EQ(OrderOf(EventDatabase(path_), false), Shown({leapDay}));
}

TEST_F(EventDatabaseTest, AMissingFileIsEmptyAndABadRecordIsRefused) {
    const EventDatabase missing(folder_.File("no such file.csv"));
    EXPECT_EQ(missing.Count(), 0);
    // Loading a missing file does not create it.
    EXPECT_FALSE(fs::exists(folder_.File("no such file.csv")));

    WriteBytes(path_, std::string(kEventsFileHeader) + "\r\nJane,Doe,Birthday,13,1,1970\r\n");
    // A month of 13 read from the file makes construction throw, though Add accepts such an event.
    EXPECT_THROW(EventDatabase{path_}, EventFileError);
}

TEST_F(EventDatabaseTest, AtPastTheEndGivesTheLastEventAndOnAnEmptyDatabaseAnEmptyEvent) {
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    WriteFile({janeDoe, adamZed});
    const EventDatabase database(path_);
    const int minusOne = -1;
    // Position 2 is past the end of two events, so the last event in each order comes back.
    EXPECT_EQ(database.At(2, true), adamZed);
    EXPECT_EQ(database.At(2, false), janeDoe);
    // -1 reaches At as a position past the end and is treated the same way.
    EXPECT_EQ(database.At(minusOne, true), adamZed);
    EXPECT_EQ(database.At(minusOne, false), janeDoe);

    const EventDatabase empty(folder_.File("empty.csv"));
    EXPECT_EQ(empty.At(0, true), Event{});
    EXPECT_EQ(empty.At(0, false), Event{});
    EXPECT_EQ(empty.At(minusOne, false), Event{});
    // An empty database gives -1 rather than a position.
    EXPECT_EQ(empty.IndexInOtherOrder(0, true), -1);
    EXPECT_EQ(empty.IndexOf(janeDoe, true), -1);
}

TEST_F(EventDatabaseTest, IndexOfFindsOnlyAnEventEqualInAllSixFields) {
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    const Event marchFirst = E("Al", "Ray", 3, 1, 1996);
    WriteFile({janeDoe, adamZed, marchFirst});
    const EventDatabase database(path_);
    struct Case {
        const char* what;
        Event event;
        int byName;
        int byDate;
    };
    // The 29 February event shares Al Ray's keys in 2026 yet is not found, because IndexOf needs
    // every field equal and matches names case by case.
    const Case cases[] = {
        {"held, first by name", janeDoe, 0, 2},
        {"held, in the middle of both", marchFirst, 1, 1},
        {"held, first by date", adamZed, 2, 0},
        {"not held", E("Jane", "Doe", 3, 14, 1971), -1, -1},
        {"not held, past every event", E("Zz", "Zz", 12, 31), -1, -1},
        {"same day of the year, other date", E("Al", "Ray", 2, 29, 1996), -1, -1},
        {"other case", E("jane", "Doe", 3, 14, 1970), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(database.IndexOf(c.event, true), c.byName) << c.what;
        EXPECT_EQ(database.IndexOf(c.event, false), c.byDate) << c.what;
    }
}

TEST_F(EventDatabaseTest, IndexInOtherOrderMapsPositionsBothWays) {
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    WriteFile({janeDoe, adamZed});
    const EventDatabase database(path_);
    EXPECT_EQ(database.At(0, true), janeDoe);
    EXPECT_EQ(database.At(0, false), adamZed);
    EXPECT_EQ(database.IndexInOtherOrder(0, true), 1);
    EXPECT_EQ(database.IndexInOtherOrder(1, true), 0);
    EXPECT_EQ(database.IndexInOtherOrder(0, false), 1);
    EXPECT_EQ(database.IndexInOtherOrder(1, false), 0);
    // Position 5 by date is past the end, so it stands for the last event by date, Jane Doe, who
    // is first by name.
    EXPECT_EQ(database.IndexInOtherOrder(5, false), 0);  // the last by date
}

TEST_F(EventDatabaseTest, AddPutsTheEventInBothOrdersAndRewritesTheFileByDate) {
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    const Event bob = E("Bob", "Marsh", 12, 20, NoYear, "Wedding Anniversary");
    WriteFile({janeDoe});
    EventDatabase database(path_);
    ASSERT_EQ(database.Add(adamZed), AddResult::Added);
    ASSERT_EQ(database.Add(bob), AddResult::Added);
    EXPECT_EQ(database.Count(), 3);
    // The name order is Doe, Marsh, Zed; the date order is 2 January, 14 March, 20 December, the
    // order the file is rewritten in.
    EXPECT_EQ(OrderOf(database, true), Shown({janeDoe, bob, adamZed}));
    EXPECT_EQ(OrderOf(database, false), Shown({adamZed, janeDoe, bob}));
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({adamZed, janeDoe, bob}));
    // The temporary file used for the rewrite is gone afterwards.
    EXPECT_FALSE(fs::exists(TemporaryPathFor(path_)));
}

TEST_F(EventDatabaseTest, ARefusedAddLeavesTheFileUntouched) {
    const Event marchFirst = E("Al", "Ray", 3, 1, 1996);
    WriteFile({marchFirst, E("Jane", "Doe", 3, 14, 1970)});
    EventDatabase database(path_);
    const std::string bytes = ReadBytes(path_);
    const fs::file_time_type time = AgeFile();

    EXPECT_EQ(database.Add(marchFirst), AddResult::Duplicate);
    // This is not the same event, but in 2026 its keys equal marchFirst's, so it is refused as a
    // duplicate.
    EXPECT_EQ(database.Add(E("Al", "Ray", 2, 29, 1996)), AddResult::Duplicate);
    EXPECT_EQ(database.Count(), 2);
    EXPECT_EQ(ReadBytes(path_), bytes);
    // Neither the bytes nor the write time changed, so no rewrite happened.
    EXPECT_EQ(fs::last_write_time(path_), time);
}

TEST_F(EventDatabaseTest, RemoveTakesTheEventOutOfBothOrdersAndRewritesTheFile) {
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    const Event bob = E("Bob", "Marsh", 12, 20, NoYear);
    WriteFile({janeDoe, adamZed, bob});
    EventDatabase database(path_);

    ASSERT_EQ(database.Remove(1, true), RemoveResult::Removed);  // Bob, by name
    EXPECT_EQ(database.Count(), 2);
    EXPECT_EQ(database.IndexOf(bob, true), -1);
    EXPECT_EQ(database.IndexOf(bob, false), -1);
    EXPECT_EQ(OrderOf(database, true), Shown({janeDoe, adamZed}));
    EXPECT_EQ(OrderOf(database, false), Shown({adamZed, janeDoe}));
    // The file is rewritten in date order after each removal.
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({adamZed, janeDoe}));

    ASSERT_EQ(database.Remove(0, false), RemoveResult::Removed);  // Adam, by date
    EXPECT_EQ(OrderOf(database, true), Shown({janeDoe}));
    EXPECT_EQ(OrderOf(database, false), Shown({janeDoe}));
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({janeDoe}));

    ASSERT_EQ(database.Remove(0, true), RemoveResult::Removed);
    EXPECT_EQ(database.Count(), 0);
    // Removing the last event still rewrites the file, leaving what FormatEventsFile gives for no
    // events.
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({}));
}

TEST_F(EventDatabaseTest, ARefusedRemoveLeavesTheFileUntouched) {
    WriteFile({E("Jane", "Doe", 3, 14, 1970), E("Adam", "Zed", 1, 2, 1980)});
    EventDatabase database(path_);
    const std::string bytes = ReadBytes(path_);
    const fs::file_time_type time = AgeFile();
    const int minusOne = -1;

    for (bool byName : {true, false}) {
        EXPECT_EQ(database.Remove(2, byName), RemoveResult::NoSuchPosition);
        // -1 is refused in each order as well.
        EXPECT_EQ(database.Remove(minusOne, byName), RemoveResult::NoSuchPosition);
    }
    EXPECT_EQ(database.Count(), 2);
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(fs::last_write_time(path_), time);

    const std::string emptyPath = folder_.File("empty.csv");
    EventDatabase empty(emptyPath);
    EXPECT_EQ(empty.Remove(0, true), RemoveResult::NoSuchPosition);
    // A refused remove on a database loaded from a missing file does not create that file.
    EXPECT_FALSE(fs::exists(emptyPath));
}

TEST_F(EventDatabaseTest, AFailedSaveIsReportedUndoneInMemoryAndLeavesTheOldFile) {
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    const Event adamZed = E("Adam", "Zed", 1, 2, 1980);
    const Event bob = E("Bob", "Marsh", 12, 20, NoYear);
    WriteFile({janeDoe, adamZed});
    EventDatabase database(path_);
    const std::string bytes = ReadBytes(path_);

    // A folder, not empty, where the new content would be written first:
    // nothing can be written there, nor cleared away.
    const std::string obstacle = TemporaryPathFor(path_);
    fs::create_directory(obstacle);
    WriteBytes(obstacle + "/keep", "kept");

    // Each change is tried in memory, fails at the write and is undone, so the count and both
    // orders below are as before.
    EXPECT_EQ(database.Add(bob), AddResult::SaveFailed);
    EXPECT_EQ(database.Remove(0, true), RemoveResult::SaveFailed);
    EXPECT_EQ(database.Remove(0, false), RemoveResult::SaveFailed);
    // Save fails the same way, with nothing changed.
    EXPECT_FALSE(database.Save());

    EXPECT_EQ(database.Count(), 2);
    EXPECT_EQ(database.IndexOf(bob, false), -1);
    EXPECT_EQ(OrderOf(database, true), Shown({janeDoe, adamZed}));
    EXPECT_EQ(OrderOf(database, false), Shown({adamZed, janeDoe}));
    EXPECT_EQ(ReadBytes(path_), bytes);

    // Once the file can be written, the database goes on from where it was.
    fs::remove_all(obstacle);
    // After the Add, the name order is Doe, Marsh, Zed, so Remove(0, true) takes out Jane Doe.
    ASSERT_EQ(database.Add(bob), AddResult::Added);
    ASSERT_EQ(database.Remove(0, true), RemoveResult::Removed);
    EXPECT_EQ(OrderOf(database, true), Shown({bob, adamZed}));
    EXPECT_EQ(OrderOf(database, false), Shown({adamZed, bob}));
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({adamZed, bob}));
}

TEST_F(EventDatabaseTest, KeepsTheCalendarOfTheYearItWasLoadedIn) {
    const Event marchFirst = E("Al", "Ray", 3, 1, 1996);
    const Event leapDay = E("Al", "Ray", 2, 29, 1996);
    const Event zed = E("Cy", "Zed", 3, 1, 1950);
    WriteFile({zed, marchFirst});
    EventDatabase database(path_);

    // Pins a leap year inside the fixture's 2026 pin. The database loaded in 2026 still puts 29
    // February on 1 March's day, so leapDay is refused.
    PinnedClock leapYear({2028, 1, 5, 12, 0, 0});
    EXPECT_EQ(database.Add(leapDay), AddResult::Duplicate);
    EXPECT_EQ(OrderOf(database, false), Shown({zed, marchFirst}));

    // A database loaded in the leap year tells the two days apart.
    EventDatabase fresh(path_);
    EXPECT_EQ(fresh.Add(leapDay), AddResult::Added);
    // In 2028, 29 February is day 60 and 1 March is day 61, so leapDay comes first; of the two 1
    // March events, the earlier year leads.
    EXPECT_EQ(OrderOf(fresh, false), Shown({leapDay, zed, marchFirst}));
}

// Most events are held as places in the file's bytes; added events, and
// events whose text the reader cut short, are held whole. Either way the
// database gives back exactly the event, in both orders, and saves it.
TEST_F(EventDatabaseTest, EventsHeldWholeAreGivenBackAndSavedAsHeld) {
    // 300 bytes, more than the reader keeps for a name.
    const std::string longName(300, 'n');
    const Event janeDoe = E("Jane", "Doe", 3, 14, 1970);
    WriteBytes(path_, std::string(kEventsFileHeader) + "\r\n" + longName +
                          ",Lee,Birthday,6,1,1990\r\nJane,Doe,Birthday,3,14,1970\r\n");
    EventDatabase database(path_);
    const Event cut = E(std::string(255, 'n').c_str(), "Lee", 6, 1, 1990);
    // The reader kept only the first 255 bytes of the 300-byte first name, and 14 March sorts
    // before 1 June.
    ASSERT_EQ(OrderOf(database, false), Shown({janeDoe, cut}));

    struct Case {
        const char* what;
        Event event;
    };
    // Add accepts events the file reader would refuse or cut, such as a month of 13 or a 300-byte
    // name.
    const Case cases[] = {
        {"a name longer than the file keeps", E(longName.c_str(), "Fox", 7, 2, 1980)},
        {"a month past December", E("Al", "Fox", 13, 1, 1980)},
        {"a day past any month's end", E("Al", "Fox", 2, 300, 1980)},
        {"a year far ahead", E("Al", "Fox", 1, 1, 40000)},
        {"a year before -1", E("Al", "Fox", 1, 1, -5)},
        {"an empty description", E("Al", "Fox", 1, 1, 1980, "")},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(database.Add(c.event), AddResult::Added) << c.what;
        for (bool byName : {true, false}) {
            const int at = database.IndexOf(c.event, byName);
            ASSERT_GE(at, 0) << c.what;
            EXPECT_EQ(database.At(static_cast<unsigned>(at), byName), c.event) << c.what;
        }
        std::vector<Event> byDate(database.InOrder(false).begin(), database.InOrder(false).end());
        // After each add, the file holds the database's date order.
        EXPECT_EQ(ReadBytes(path_), FormatEventsFile(byDate)) << c.what;
    }
    // Taken out and put back, in turn, so that freed places are used again.
    for (const Case& c : cases) {
        // The position is looked up afresh, since earlier adds and removes shift positions.
        const int at = database.IndexOf(c.event, false);
        ASSERT_EQ(database.Remove(static_cast<unsigned>(at), false), RemoveResult::Removed);
        EXPECT_EQ(database.IndexOf(c.event, false), -1) << c.what;
        ASSERT_EQ(database.Add(c.event), AddResult::Added) << c.what;
    }
    // The two loaded events plus the six added, eight in all.
    std::vector<Event> all = {janeDoe, cut};
    for (const Case& c : cases)
        all.push_back(c.event);
    EXPECT_EQ(database.Count(), static_cast<int>(all.size()));
    // Every event, whether cut short, held as bytes or held whole, is found by name and given back
    // unchanged.
    for (const Event& e : all)
        EXPECT_EQ(database.At(static_cast<unsigned>(database.IndexOf(e, true)), true), e);

    // A database moved elsewhere still finds its events in the same bytes.
    const EventDatabase moved = std::move(database);
    // By date the three 1 January events go by year, -5, 1980, 40000, and 2/300 and 13/1 come
    // after 2 July.
    EXPECT_EQ(OrderOf(moved, false), Shown({cases[4].event, cases[5].event, cases[3].event, janeDoe,
                                            cut, cases[0].event, cases[2].event, cases[1].event}));
}

// Many adds and removes, checked against the plain sorted sets the orders
// are defined by, position for position.
TEST_F(EventDatabaseTest, AgreesWithSortedSetsOverManyChanges) {
    // Day of year under the pinned 2026, as the database keys use.
    const auto day = [](const Event& e) { return e.DayOfYear(); };
    // The reference name order: last name, first name, day, year, description.
    const auto byName = [&](const Event& a, const Event& b) {
        return std::forward_as_tuple(a.LastName, a.FirstName, day(a), a.Year, a.Description) <
               std::forward_as_tuple(b.LastName, b.FirstName, day(b), b.Year, b.Description);
    };
    const auto byDate = [&](const Event& a, const Event& b) {
        return std::forward_as_tuple(day(a), a.Year, a.LastName, a.FirstName, a.Description) <
               std::forward_as_tuple(day(b), b.Year, b.LastName, b.FirstName, b.Description);
    };
    std::set<Event, decltype(byName)> names(byName);
    std::set<Event, decltype(byDate)> dates(byDate);

    // A fixed seed makes each run take the same steps.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const firsts[] = {"Ann", "ann", "Bo", "Bob"};
    const char* const lasts[] = {"Lee", "Lee Jr", "Fox"};
    const auto randomEvent = [&] {
        const int year = pick(3) == 0 ? NoYear : 1990 + pick(3);
        // Months 2 and 3 with days 27 to 30 make 29 February collide with 1 March, and 30 February
        // with 2 March, on their day in 2026.
        return E(firsts[pick(4)], lasts[pick(3)], 2 + pick(2), 27 + pick(4), year);
    };

    EventDatabase database(path_);
    for (int step = 0; step < 120; ++step) {
        if (pick(3) != 0 || dates.empty()) {
            const Event event = randomEvent();
            // Both sets use the same five fields, so whether the date set took the event also
            // decides Added or Duplicate for the database.
            const bool isNew = dates.insert(event).second;
            if (isNew) names.insert(event);
            ASSERT_EQ(database.Add(event), isNew ? AddResult::Added : AddResult::Duplicate);
        } else {
            const bool inNameOrder = pick(2) == 0;
            const unsigned index = static_cast<unsigned>(pick(static_cast<int>(dates.size())));
            // Read before removing, so that the same event can be erased from both sets.
            const Event gone = database.At(index, inNameOrder);
            ASSERT_EQ(database.Remove(index, inNameOrder), RemoveResult::Removed);
            dates.erase(gone);
            names.erase(gone);
        }
        ASSERT_EQ(OrderOf(database, true), Shown({names.begin(), names.end()})) << "step " << step;
        ASSERT_EQ(OrderOf(database, false), Shown({dates.begin(), dates.end()})) << "step " << step;
        for (int i = 0; i < database.Count(); ++i) {
            const unsigned u = static_cast<unsigned>(i);
            ASSERT_EQ(database.IndexOf(database.At(u, true), true), i);
            ASSERT_EQ(database.IndexOf(database.At(u, false), false), i);
            // Going to the other order and back lands on the same position.
            ASSERT_EQ(database.IndexInOtherOrder(database.IndexInOtherOrder(u, true), false), i);
        }
    }
    EXPECT_EQ(ReadBytes(path_), FormatEventsFile({dates.begin(), dates.end()}));
    // A reload of the saved file gives the same name order.
    EXPECT_EQ(OrderOf(EventDatabase(path_), true), OrderOf(database, true));
}

// The name order is sorted only when first asked for; until then Add and
// Remove leave it alone. Built late, it must be the order one database kept
// up to date all along holds.
TEST_F(EventDatabaseTest, TheNameOrderSortedLateAgreesWithOneKeptAllAlong) {
    std::vector<Event> file;
    // Forty events with a repeating mix of names, dates and years, written in the order generated.
    for (int i = 0; i < 40; ++i) {
        // i % 28 keeps days at 1 to 28, so no date runs past its month, and every fifth event has
        // no year.
        file.push_back(E(i % 3 ? "Ann" : "Bo", i % 2 ? "Lee" : "Fox", 1 + i % 12, 1 + i % 28,
                         i % 5 ? 1980 + i : NoYear));
    }
    WriteFile(file);
    const std::string laterPath = folder_.File("later.csv");
    WriteBytes(laterPath, ReadBytes(path_));

    EventDatabase keptAllAlong(path_);
    // Both databases load the same bytes; sortedLate's name order is not asked for until the end.
    EventDatabase sortedLate(laterPath);
    ASSERT_EQ(keptAllAlong.At(0, true), EventDatabase(path_).At(0, true));  // sorted now

    std::mt19937 random(11);
    for (int step = 0; step < 60; ++step) {
        if (random() % 2 == 0) {
            const Event event =
                E("Cy", random() % 2 ? "Lee" : "Abe", 1 + static_cast<int>(random() % 12),
                  1 + static_cast<int>(random() % 28), 1990);
            ASSERT_EQ(keptAllAlong.Add(event), sortedLate.Add(event)) << "step " << step;
        } else {
            // The index may pass the count, and both databases must then refuse alike.
            const unsigned index = static_cast<unsigned>(random() % 40);
            // Removal goes by date, so sortedLate's name order is never touched before the end.
            ASSERT_EQ(keptAllAlong.Remove(index, false), sortedLate.Remove(index, false))
                << "step " << step;
        }
    }
    EXPECT_EQ(OrderOf(sortedLate, true), OrderOf(keptAllAlong, true));
    EXPECT_EQ(OrderOf(sortedLate, false), OrderOf(keptAllAlong, false));
    // keptAllAlong saved each change to path_, so a reload shows the same name order.
    EXPECT_EQ(OrderOf(EventDatabase(path_), true), OrderOf(keptAllAlong, true));
}

}  // namespace

namespace replace {

// Held in date order Adam, Dee, Jane, Cy, Bob and in name order Cy (Able),
// Jane (Doe), Dee (Lux), Bob (Marsh), Adam (Zed). Dee's 29 February is
// 1 March's day in the common year the tests run in.
const Event kAdam = E("Adam", "Zed", 1, 2, 1980);
const Event kDee = E("Dee", "Lux", 2, 29, 1996);
const Event kJane = E("Jane", "Doe", 3, 14, 1970);
const Event kCy = E("Cy", "Able", 6, 1);
const Event kBob = E("Bob", "Marsh", 12, 20);

// One replace to try: the position and the order it is counted in, the new event, the outcome
// expected and both orders after it.
struct Case {
    const char* story;
    unsigned index;
    bool byName;
    Event event;
    ReplaceResult outcome;
    std::vector<Event> byDate;  // afterwards; for a refused replace, as before
    std::vector<Event> byNameAfter;
};

// In "the last by name", Adam Zed becomes Adam Marsh. Adam comes before Bob among the Marshes, and
// 25 December falls after Bob's 20 December, while Dee, not Adam, now leads by date.
std::vector<Case> Cases() {
    const Event adamLater = E("Adam", "Zed", 1, 3, 1980);
    const Event bobAaron = E("Bob", "Aaron", 1, 1);
    const Event janeZz = E("Jane", "Zz", 12, 31, 1970);
    const Event janeLater = E("Jane", "Doe", 12, 21, 1970);
    const Event adamMarsh = E("Adam", "Marsh", 12, 25, 1980);
    const Event deeMarchFirst = E("Dee", "Lux", 3, 1, 1996);
    const std::vector<Event> date = {kAdam, kDee, kJane, kCy, kBob};
    const std::vector<Event> name = {kCy, kJane, kDee, kBob, kAdam};
    // Replacing Dee's 29 February with 1 March is allowed, since the only event with those keys is
    // the one replaced; putting it at Cy's place clashes with Dee.
    return {
        {"the first by date, staying first",
         0,
         false,
         adamLater,
         ReplaceResult::Replaced,
         {adamLater, kDee, kJane, kCy, kBob},
         {kCy, kJane, kDee, kBob, adamLater}},
        {"the last by date, to the first place in both orders",
         4,
         false,
         bobAaron,
         ReplaceResult::Replaced,
         {bobAaron, kAdam, kDee, kJane, kCy},
         {bobAaron, kCy, kJane, kDee, kAdam}},
        {"the middle by date, to the last date, its name place kept",
         2,
         false,
         janeLater,
         ReplaceResult::Replaced,
         {kAdam, kDee, kCy, kBob, janeLater},
         {kCy, janeLater, kDee, kBob, kAdam}},
        {"the middle by name, to the last place in both orders",
         1,
         true,
         janeZz,
         ReplaceResult::Replaced,
         {kAdam, kDee, kCy, kBob, janeZz},
         {kCy, kDee, kBob, kAdam, janeZz}},
        {"the last by name, moving back one name and to the last date",
         4,
         true,
         adamMarsh,
         ReplaceResult::Replaced,
         {kDee, kJane, kCy, kBob, adamMarsh},
         {kCy, kJane, kDee, adamMarsh, kBob}},
        {"the first by name, to the first date",
         0,
         true,
         bobAaron,
         ReplaceResult::Replaced,
         {bobAaron, kAdam, kDee, kJane, kBob},
         {bobAaron, kJane, kDee, kBob, kAdam}},
        {"by one equal to itself under the keys",
         2,
         true,
         deeMarchFirst,
         ReplaceResult::Replaced,
         {kAdam, deeMarchFirst, kJane, kCy, kBob},
         {kCy, kJane, deeMarchFirst, kBob, kAdam}},
        {"by one equal to another event", 0, false, kJane, ReplaceResult::Duplicate, date, name},
        {"by one equal to another under the keys", 0, true, deeMarchFirst, ReplaceResult::Duplicate,
         date, name},
        {"past the end by date", 5, false, bobAaron, ReplaceResult::NoSuchPosition, date, name},
        {"past the end by name", 5, true, bobAaron, ReplaceResult::NoSuchPosition, date, name},
    };
}

}  // namespace replace

TEST_F(EventDatabaseTest, ReplacePutsTheEventInBothOrdersWithOneWriteOrChangesNothing) {
    using namespace replace;
    // Each case runs four ways: the name order built before or after, and the write succeeding or
    // failing.
    for (const Case& c : Cases()) {
        // The name order built before the change, or first asked for after.
        for (const bool nameOrderBuilt : {true, false}) {
            for (const bool writeFails : {true, false}) {
                const std::string story = std::string(c.story) +
                                          (nameOrderBuilt ? ", name order built" : "") +
                                          (writeFails ? ", the write failing" : "");
                WriteFile({kAdam, kDee, kJane, kCy, kBob});
                const std::string before = ReadBytes(path_);
                int writes = 0;
                // The database takes a writer that is given the target path and the events in date
                // order; counting its calls shows a replace writes once.
                EventDatabase database(
                    path_, [&](const std::string& to, const std::vector<Event>& byDate) {
                        ++writes;
                        // When failing, WriteEventsFile is never reached, so the file keeps its
                        // bytes.
                        return !writeFails && WriteEventsFile(to, byDate);
                    });
                if (nameOrderBuilt) {
                    // Asking for position 0 by name builds the name order before the replace.
                    ASSERT_EQ(database.At(0, true), kCy) << story;
                }
                // Read first, so that after a change the old event can be looked for and not
                // found; for position 5, At gives back the last event.
                const Event old = database.At(c.index, c.byName);

                const bool replacing = c.outcome == ReplaceResult::Replaced;
                const ReplaceResult outcome = database.Replace(c.index, c.byName, c.event);
                // A refused replace reports its own outcome even with a failing writer, since no
                // write is tried.
                EXPECT_EQ(outcome, writeFails && replacing ? ReplaceResult::SaveFailed : c.outcome)
                    << story;
                // writes stays 0 for refused cases, so loading the file never calls the writer.
                EXPECT_EQ(writes, replacing ? 1 : 0) << story;

                const bool changed = replacing && !writeFails;
                const std::vector<Event> byDate =
                    changed ? c.byDate : std::vector{kAdam, kDee, kJane, kCy, kBob};
                const std::vector<Event> byName =
                    changed ? c.byNameAfter : std::vector{kCy, kJane, kDee, kBob, kAdam};
                EXPECT_EQ(OrderOf(database, false), Shown(byDate)) << story;
                EXPECT_EQ(OrderOf(database, true), Shown(byName)) << story;
                if (changed) {
                    EXPECT_EQ(ReadBytes(path_), FormatEventsFile(byDate)) << story;
                } else {
                    EXPECT_EQ(ReadBytes(path_), before) << story;
                }
                // Every position found again in both orders and from one
                // order to the other.
                for (int i = 0; i < database.Count(); ++i) {
                    const auto at = static_cast<unsigned>(i);
                    for (const bool inName : {false, true}) {
                        // Each position's event leads to the same event through the other order.
                        EXPECT_EQ(database.IndexOf(database.At(at, inName), inName), i) << story;
                        EXPECT_EQ(database.At(
                                      static_cast<unsigned>(database.IndexInOtherOrder(at, inName)),
                                      !inName),
                                  database.At(at, inName))
                            << story;
                    }
                }
                if (changed) {
                    // IndexOf needs every field equal, so even the old Dee, sharing keys with its
                    // replacement, is not found.
                    EXPECT_EQ(database.IndexOf(old, false), -1) << story;
                    EXPECT_EQ(database.IndexOf(old, true), -1) << story;
                }
                // What the file holds is what the database holds.
                const EventDatabase reread(path_);
                EXPECT_EQ(OrderOf(reread, false), OrderOf(database, false)) << story;
                EXPECT_EQ(OrderOf(reread, true), OrderOf(database, true)) << story;
            }
        }
    }
}
