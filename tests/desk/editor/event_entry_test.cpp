/*
 * Checks the helpers behind the event entry window and its list as plain functions, without
 * creating any window. Helpers that depend on text width take a measuring function or measured
 * widths, so fixed per-character widths make every cut point a simple product. Tests that judge a
 * year against today first pin the clock with PinnedClock. FindPendingEntry is checked against an
 * EventDatabase loaded from a file written into a TempDir. Expected messages are compared as exact
 * strings, so changing their wording means changing them here too.
 */
#include "event_entry.h"

#include <gtest/gtest.h>

#include "calendar.h"
#include "entry_dates.h"
#include "event_file.h"
#include "event_list_rows.h"
#include "status_line_colour.h"
#include "temp_dir.h"

namespace {

// Every character 7 pixels wide.
std::optional<int> SevenPixelsEach(std::string_view text) {
    // At 7 pixels a character, 15 characters are exactly 105 pixels, which puts the 105-pixel
    // cases on the boundary.
    return static_cast<int>(text.size()) * 7;
}

// December 10 with year 1980 equals the first event the pending-entry test stores, so other tests
// only need to vary the year text.
EntryFields JaneDoe(std::string year = "1980") {
    return {"Jane", "Doe", "Birthday", 12, 10, std::move(year)};
}

TEST(EventEntry, ListColumnsAndRows) {
    // In these cases the stops for 6 are exactly three quarters of those for 8, e.g. 204 becomes
    // 153 and 252 becomes 189.
    EXPECT_EQ(ListTabStops(8), (std::array<int, 5>{60, 120, 204, 240, 252}));
    EXPECT_EQ(ListTabStops(6), (std::array<int, 5>{45, 90, 153, 180, 189}));

    EXPECT_EQ(MonthName(1), "January");
    EXPECT_EQ(MonthName(12), "December");
    // A month outside 1 to 12 yields a fixed marker text instead of failing.
    EXPECT_EQ(MonthName(0), "BAD DATA");
    EXPECT_EQ(MonthName(13), "BAD DATA");

    // A year adds a comma after the day, then a tab and the year. NoYear drops both, but year 0 is
    // still printed, so 0 counts as a real year and is distinct from NoYear.
    EXPECT_EQ(EventRowText("Jane", "Doe", "Birthday", 12, 10, 1980),
              "Jane\tDoe\tBirthday\tDecember\t10,\t1980");
    EXPECT_EQ(EventRowText("Jane", "Doe", "Birthday", 12, 10, NoYear),
              "Jane\tDoe\tBirthday\tDecember\t10");
    EXPECT_EQ(EventRowText("Jane", "Doe", "Birthday", 12, 10, 0),
              "Jane\tDoe\tBirthday\tDecember\t10,\t0");

    // The singular is used only for exactly one.
    EXPECT_EQ(EventCountTitle(0), "0 Events");
    EXPECT_EQ(EventCountTitle(1), "1 Event");
    EXPECT_EQ(EventCountTitle(2), "2 Events");
}

TEST(EventEntry, TextsWiderThanTheirColumnKeepTheLongestPrefixThatFitsWithDots) {
    // Texts that fit come back unchanged. A longer text keeps its longest prefix that still fits
    // together with three dots. For example, 16 a's in 105 pixels keep 12 a's plus "...", which is
    // 15 characters and 105 pixels. A space is kept when the cut falls just after it, as in
    // "Bartholomew ...".
    EXPECT_EQ(ShortenToWidth("Jane", kNameColumnWidth, SevenPixelsEach), "Jane");
    EXPECT_EQ(ShortenToWidth(std::string(15, 'a'), 105, SevenPixelsEach), std::string(15, 'a'));
    EXPECT_EQ(ShortenToWidth("Bartholomew Maximilian", kNameColumnWidth, SevenPixelsEach),
              "Bartholomew ...");
    EXPECT_EQ(ShortenToWidth(std::string(16, 'a'), 105, SevenPixelsEach),
              std::string(12, 'a') + "...");

    // When measuring fails the result is nullopt, even for a text that would fit.
    const TextWidth failing = [](std::string_view) { return std::nullopt; };
    EXPECT_EQ(ShortenToWidth("Jane", kNameColumnWidth, failing), std::nullopt);
    int calls = 0;
    // This function fails only from its second call. A 40-character text needs more than one
    // measurement, so a failure at a later measurement must also give nullopt.
    const TextWidth failsLater = [&](std::string_view text) -> std::optional<int> {
        if (++calls > 1) return std::nullopt;
        return SevenPixelsEach(text);
    };
    EXPECT_EQ(ShortenToWidth(std::string(40, 'a'), kNameColumnWidth, failsLater), std::nullopt);
}

TEST(EventEntry, TheDayBoxOffersTheMonthsDaysAndKeepsTheDayChosen) {
    struct Case {
        int month;
        const char* year;  // as typed so far
        int chosenDay;     // 0: none chosen
        int storedDay;     // the edited event's, in its month; else 0
        DayBoxChoice expected;
    };
    // Each expected pair is the number of days the box offers and the day left chosen. February
    // offers 29 days with no year, with a leap year, or with a longer number whose first four
    // digits are a leap year. A chosen 29th survives any year typed. A day the month never has,
    // such as the 31st in April or the 30th in February, falls to the month's last day in the year
    // typed: "1997" and "199" give 28, while no year gives 29. A stored day raises the days
    // offered (30 in February) but never lowers them.
    const Case cases[] = {
        // The month's days for the year typed.
        {2, "", 10, 0, {29, 10}},  // a leap-day birthday without a year can be entered
        {2, "2000", 10, 0, {29, 10}},
        {2, "1996", 10, 0, {29, 10}},
        {2, "1900", 10, 0, {28, 10}},
        {2, "2023", 10, 0, {28, 10}},
        {2, "19961", 10, 0, {29, 10}},  // the first four digits count
        {1, "", 10, 0, {31, 10}},
        {3, "2023", 10, 0, {31, 10}},
        {4, "", 10, 0, {30, 10}},
        {12, "1999", 10, 0, {31, 10}},
        {2, "", 0, 0, {29, 0}},  // nothing chosen, nothing chosen after
        // The 29th of February chosen, then the year typed key by key: the
        // years on the way are no leap years, and the day stays.
        {2, "1", 29, 0, {29, 29}},
        {2, "19", 29, 0, {29, 29}},
        {2, "199", 29, 0, {29, 29}},
        {2, "1996", 29, 0, {29, 29}},
        // A completed common year keeps it too: saving names the date.
        {2, "1997", 29, 0, {29, 29}},
        {2, "1900", 29, 0, {29, 29}},
        // A day the month has in no year becomes its last day (March 31st,
        // then February or April chosen).
        {2, "", 31, 0, {29, 29}},
        {2, "1997", 31, 0, {28, 28}},
        {2, "199", 30, 0, {28, 28}},
        {4, "", 31, 0, {30, 30}},
        {4, "1970", 31, 0, {30, 30}},
        // The stored day of the event being edited is offered and kept,
        // whatever the year becomes.
        {4, "1970", 31, 31, {31, 31}},
        {2, "1970", 29, 29, {29, 29}},
        {2, "1971", 29, 29, {29, 29}},
        {2, "", 30, 30, {30, 30}},
        {2, "1970", 5, 30, {30, 5}},
        {3, "1970", 31, 7, {31, 31}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDayBox(c.month, c.year, c.chosenDay, c.storedDay), c.expected)
            << c.month << " in '" << c.year << "', day " << c.chosenDay << ", stored "
            << c.storedDay;
    }
}

TEST(EventEntry, TheStoredDayCountsOnlyInItsMonth) {
    const Event april31{.FirstName = "Ann",
                        .LastName = "Lee",
                        .Description = "Birthday",
                        .Month = 4,
                        .Day = 31,
                        .Year = 1970};
    // Zero means there is no stored day to offer, because the edited event is in another month or
    // there is no edited event.
    EXPECT_EQ(StoredDayInMonth(&april31, 4), 31);
    EXPECT_EQ(StoredDayInMonth(&april31, 6), 0) << "another month chosen";
    EXPECT_EQ(StoredDayInMonth(nullptr, 4), 0) << "a new event";
}

TEST(EventEntry, ADateTheCalendarLacksIsNamed) {
    struct Case {
        Event event;
        std::optional<Event> edited;
        std::optional<std::string> text;
    };
    const Event leapDay1996{.FirstName = "Leap",
                            .LastName = "Day",
                            .Description = "Birthday",
                            .Month = 2,
                            .Day = 29,
                            .Year = 1996};
    const Event leapDay1997{.FirstName = "Leap",
                            .LastName = "Day",
                            .Description = "Birthday",
                            .Month = 2,
                            .Day = 29,
                            .Year = 1997};
    const Event april31{.FirstName = "Ann",
                        .LastName = "Lee",
                        .Description = "Birthday",
                        .Month = 4,
                        .Day = 31,
                        .Year = 1970};
    // A date is named only when its month lacks that day. With a year, the check is made in that
    // year; with NoYear, only a day that no year has counts, so February 29 without a year passes.
    // An edited event whose month, day and year are unchanged passes even if the date is
    // impossible, so renaming such a record does not force a new date. Any change to the date,
    // even from 1996 to 1997, is checked again.
    const Case cases[] = {
        {leapDay1996, std::nullopt, std::nullopt},
        {{.FirstName = "Leap",
          .LastName = "Day",
          .Description = "Birthday",
          .Month = 2,
          .Day = 29,
          .Year = NoYear},
         std::nullopt,
         std::nullopt},
        {{.FirstName = "Leap",
          .LastName = "Day",
          .Description = "Birthday",
          .Month = 2,
          .Day = 28,
          .Year = 1997},
         std::nullopt,
         std::nullopt},
        {{.FirstName = "Leap",
          .LastName = "Day",
          .Description = "Birthday",
          .Month = 12,
          .Day = 31,
          .Year = 1997},
         std::nullopt,
         std::nullopt},
        {leapDay1997, std::nullopt, "There is no February 29 in 1997"},
        {{.FirstName = "Leap",
          .LastName = "Day",
          .Description = "Birthday",
          .Month = 2,
          .Day = 29,
          .Year = 1900},
         std::nullopt,
         "There is no February 29 in 1900"},
        {{.FirstName = "Leap",
          .LastName = "Day",
          .Description = "Birthday",
          .Month = 2,
          .Day = 30,
          .Year = NoYear},
         std::nullopt,
         "There is no February 30"},
        {april31, std::nullopt, "There is no April 31 in 1970"},
        // The date the events file holds for the event being edited, left as
        // it was while its names or description change.
        {{.FirstName = "Annie",
          .LastName = "Lee",
          .Description = "Birthday",
          .Month = 4,
          .Day = 31,
          .Year = 1970},
         april31,
         std::nullopt},
        {{.FirstName = "Leap",
          .LastName = "Day",
          .Description = "Party",
          .Month = 2,
          .Day = 29,
          .Year = 1997},
         leapDay1997,
         std::nullopt},
        // Its date changed by the user.
        {{.FirstName = "Ann",
          .LastName = "Lee",
          .Description = "Birthday",
          .Month = 4,
          .Day = 31,
          .Year = 1971},
         april31,
         "There is no April 31 in 1971"},
        {leapDay1997, leapDay1996, "There is no February 29 in 1997"},
    };
    for (const Case& c : cases) {
        // The optional becomes the pointer that the function takes: the address of the edited
        // event, or null for a new event.
        EXPECT_EQ(MissingDateText(c.event, c.edited ? &*c.edited : nullptr), c.text)
            << c.event.Month << "/" << c.event.Day << "/" << c.event.Year;
    }
}

TEST(EventEntry, ReadingTheEntryRefusesWhatCannotBeStored) {
    // Pinning the clock fixes what "tomorrow" and "next year" mean here. Without it, the
    // not-yet-born cases would drift with the real date.
    PinnedClock pin({2026, 12, 20, 12, 0, 0});
    struct Case {
        const char* story;
        EntryFields fields;
        std::string_view problem;
    };
    // Each case breaks a single rule and keeps every other field valid, so each case shows which
    // message that rule gives. An empty day box (0) is refused because a record with day 0 would
    // be written that no reader accepts.
    const Case cases[] = {
        {"no first name", {"", "Doe", "Birthday", 3, 14, ""}, "Please enter a first name"},
        {"no last name", {"Jane", "", "Birthday", 3, 14, ""}, "Please enter a last name"},
        {"no description", {"Jane", "Doe", "", 3, 14, ""}, "Please enter an event description"},
        // An empty day box must not make a day-0 record, which no reader takes.
        {"no day chosen", {"Jane", "Doe", "Birthday", 3, 0, "1970"}, "Please choose a day"},
        {"comma in a name",
         {"Jane, Mary", "Doe", "Birthday", 3, 14, ""},
         "Commas and line breaks are not allowed in names or descriptions"},
        {"comma in the last name",
         {"Jane", "Doe, Jr.", "Birthday", 3, 14, ""},
         "Commas and line breaks are not allowed in names or descriptions"},
        {"line break in the last name",
         {"Jane", "Do\ne", "Birthday", 3, 14, ""},
         "Commas and line breaks are not allowed in names or descriptions"},
        {"line break in the description",
         {"Jane", "Doe", "Birth\r\nday", 3, 14, ""},
         "Commas and line breaks are not allowed in names or descriptions"},
        {"negative year", {"Jane", "Doe", "Birthday", 3, 14, "-5"}, "Invalid Year Entered"},
        {"tomorrow this year",
         {"Jane", "Doe", "Birthday", 12, 21, "2026"},
         "This Person Hasn't Been Born Yet!  No Can Do"},
        {"next year",
         {"Jane", "Doe", "Birthday", 1, 1, "2027"},
         "This Person Hasn't Been Born Yet!  No Can Do"},
    };
    for (const Case& c : cases) {
        // ReadEntry returns either a problem text or an Event. The ASSERT ends the test on the
        // wrong kind of result, so the std::get after it never throws.
        const auto result = ReadEntry(c.fields);
        ASSERT_TRUE(std::holds_alternative<std::string_view>(result)) << c.story;
        EXPECT_EQ(std::get<std::string_view>(result), c.problem) << c.story;
    }
}

TEST(EventEntry, ReadingTheEntryMakesTheEvent) {
    PinnedClock pin({2026, 12, 20, 12, 0, 0});
    struct Case {
        EntryFields fields;
        Event event;
    };
    const std::string longName(300, 'x');
    // The pinned day itself is accepted as a birth date. An empty year becomes NoYear and "0"
    // becomes year 0. Spaces around names are kept as typed. Names and descriptions longer than
    // 255 characters keep their first 255, so the 300 x's become 255.
    const Case cases[] = {
        {JaneDoe(),
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 12,
          .Day = 10,
          .Year = 1980}},
        {JaneDoe(""),
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 12,
          .Day = 10,
          .Year = NoYear}},
        {{"Jane", "Doe", "Birthday", 12, 20, "2026"},
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 12,
          .Day = 20,
          .Year = 2026}},
        {{"Jane", "Doe", "Birthday", 2, 29, ""},
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 2,
          .Day = 29,
          .Year = NoYear}},
        {{" Jane ", "Doe", "Birthday", 1, 1, "0"},
         {.FirstName = " Jane ",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 1,
          .Day = 1,
          .Year = 0}},
        {{longName, "Doe", "Birthday", 1, 1, ""},
         {.FirstName = longName.substr(0, 255),
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 1,
          .Day = 1,
          .Year = NoYear}},
        {{"Jane", "Doe", longName, 1, 1, ""},
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = longName.substr(0, 255),
          .Month = 1,
          .Day = 1,
          .Year = NoYear}},
    };
    for (const Case& c : cases) {
        const auto result = ReadEntry(c.fields);
        ASSERT_TRUE(std::holds_alternative<Event>(result)) << c.fields.FirstName;
        EXPECT_EQ(std::get<Event>(result), c.event);
    }
}

TEST(EventEntry, AnEntryIsPendingWhenItWouldMakeANewEvent) {
    PinnedClock pin({2026, 12, 20, 12, 0, 0});
    TempDir folder;
    const std::string path = folder.File("events.csv");
    const std::string longDescription(300, 'd');
    // The second stored description is already cut to 255 characters, matching how a saved entry
    // is stored, so an entry typed with all 300 characters can be compared against it.
    ASSERT_TRUE(WriteEventsFile(path, {{.FirstName = "Jane",
                                        .LastName = "Doe",
                                        .Description = "Birthday",
                                        .Month = 12,
                                        .Day = 10,
                                        .Year = 1980},
                                       {.FirstName = "Jane",
                                        .LastName = "Doe",
                                        .Description = longDescription.substr(0, 255),
                                        .Month = 1,
                                        .Day = 2,
                                        .Year = NoYear}}));
    const EventDatabase events(path);

    // An entry equal to a stored event is not pending. Changing only the year, either to none or
    // to another year, makes it pending.
    EXPECT_EQ(FindPendingEntry(JaneDoe(), events), PendingEntry::None) << "already stored";
    EXPECT_EQ(FindPendingEntry(JaneDoe(""), events), PendingEntry::Pending);
    EXPECT_EQ(FindPendingEntry(JaneDoe("1981"), events), PendingEntry::Pending);
    // A year text that is not a valid year gets its own result, so the caller can tell it apart
    // from an ordinary pending entry.
    EXPECT_EQ(FindPendingEntry(JaneDoe("-3"), events), PendingEntry::PendingWithInvalidYear);
    // Any empty name or description gives None, even when a date is filled in.
    EXPECT_EQ(FindPendingEntry({"Jane", "Doe", "", 12, 10, ""}, events), PendingEntry::None);
    EXPECT_EQ(FindPendingEntry({"", "Doe", "Birthday", 12, 10, ""}, events), PendingEntry::None);
    EXPECT_EQ(FindPendingEntry({"Jane", "", "Birthday", 12, 10, ""}, events), PendingEntry::None);
    EXPECT_EQ(FindPendingEntry({"Jane", "Doe", longDescription, 1, 2, ""}, events),
              PendingEntry::None)
        << "stored already, as the first 255 characters it is saved as";
    // Entries that cannot be saved as they are are still the user's: leaving
    // asks about them, and saving says why.
    EXPECT_EQ(FindPendingEntry(JaneDoe("2030"), events), PendingEntry::Pending) << "a year to come";
    EXPECT_EQ(FindPendingEntry({"Jane, Mary", "Doe", "Birthday", 12, 10, ""}, events),
              PendingEntry::Pending)
        << "a comma in the first name";
    EXPECT_EQ(FindPendingEntry({"Jane", "Doe, Jr.", "Birthday", 12, 10, ""}, events),
              PendingEntry::Pending)
        << "a comma in the last name";
    EXPECT_EQ(FindPendingEntry({"Jane", "Doe", "Birth\r\nday", 12, 10, ""}, events),
              PendingEntry::Pending)
        << "a line break";
    EXPECT_EQ(FindPendingEntry({"Jane", "Doe", "Birthday", 2, 29, "1997"}, events),
              PendingEntry::Pending)
        << "a date the calendar lacks";
}

TEST(EventEntry, StatusLineColours) {
    // Each colour is checked with every later argument still true, so an earlier argument must
    // take precedence: red, then cyan, then yellow, and green only when all three are false.
    EXPECT_EQ(StatusLineColour(true, true, true), (StatusColour{255, 0, 0}));
    EXPECT_EQ(StatusLineColour(false, true, true), (StatusColour{0, 255, 255}));
    EXPECT_EQ(StatusLineColour(false, false, true), (StatusColour{255, 255, 0}));
    EXPECT_EQ(StatusLineColour(false, false, false), (StatusColour{0, 255, 0}));
}

}  // namespace

namespace {
TEST(EventEntry, AfterADeleteTheRowInItsPlaceOrTheNewLastIsSelected) {
    struct Case {
        int deletedRow;
        int rowsLeft;
        std::optional<int> selected;
    };
    const Case cases[] = {
        {0, 2, 0},             // the first of three: the old second row moves up
        {1, 2, 1},             // a middle row: its successor takes its place
        {2, 2, 1},             // the last of three: the new last row
        {0, 0, std::nullopt},  // the only one: nothing is left to select
    };
    // The selection is the deleted row's index clamped to the last remaining row. Deleting row 2
    // of three leaves two rows, so row 1 is selected. With no rows left, nothing is selected.
    for (const Case& c : cases) {
        EXPECT_EQ(RowAfterDelete(c.deletedRow, c.rowsLeft), c.selected)
            << "row " << c.deletedRow << " with " << c.rowsLeft << " left";
    }
}
}  // namespace

// Only what cannot be wider than its column goes unmeasured; the measured
// width decides the rest.
TEST(FitsUnmeasured, OnlyTextsNoWiderThanTheColumnAtTheWidestCharacter) {
    struct Case {
        std::size_t Length;
        int Widest;
        int Overhang;
        int MaxWidth;
        bool Fits;
    };
    // A text fits unmeasured when its length times the widest character, plus the overhang, is at
    // most the column width: 7 × 15 + 3 = 108 fits and + 4 does not. A widest width of zero or
    // less, or a negative overhang, never fits. 255 × 2^30 would overflow an int, and it must
    // still come out as not fitting.
    const Case cases[] = {
        {0, 15, 0, 108, true},   {7, 15, 0, 108, true},         {7, 15, 3, 108, true},
        {7, 15, 4, 108, false},  {8, 15, 0, 108, false},        {10, 15, 0, 150, true},
        {11, 15, 0, 150, false}, {3, 0, 0, 108, false},         {3, -1, 0, 108, false},
        {3, 15, -1, 108, false}, {255, 1 << 30, 0, 150, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsUnmeasured(c.Length, c.Widest, c.Overhang, c.MaxWidth), c.Fits)
            << c.Length << " x " << c.Widest << " + " << c.Overhang << " in " << c.MaxWidth;
    }
}

// A text goes unmeasured only when its characters' advances, a pixel each for
// rounding and the overhang cannot add up to more than its column.
TEST(FitsByAdvances, OnlyTextsWhoseCharactersCannotAddUpWiderThanTheColumn) {
    CharacterAdvances advances{};
    advances.fill(6);
    // Wide and narrow letters make the sum depend on which characters the text holds, not only on
    // how many it has.
    advances[static_cast<unsigned char>('W')] = 11;
    advances[static_cast<unsigned char>('i')] = 2;
    advances[0xE9] = -1;  // not known
    struct Case {
        std::string Text;
        int Overhang;
        int MaxWidth;
        bool Fits;
    };
    // Every character adds its advance plus one pixel, and the overhang is added once: "Jane"
    // needs 4 × 7 = 28. A single character with an unknown advance, or a negative overhang, makes
    // the whole text not fit. 255 W's need 3,060 pixels.
    const Case cases[] = {
        {"", 0, 108, true},
        {"Jane", 0, 28, true},  // 4 x (6 + 1)
        {"Jane", 0, 27, false},
        {"Jane", 1, 28, false},  // the overhang counts once
        {"Jane", 1, 29, true},
        {"WWWWWWWWW", 0, 108, true},  // 9 x 12
        {"WWWWWWWWWW", 0, 108, false},
        {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 0, 108, true},  // 36 x 3
        {"Ren\xE9", 0, 150, false},
        {"Jane", -1, 108, false},
        {std::string(255, 'W'), 0, 150, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsByAdvances(c.Text, advances, c.Overhang, c.MaxWidth), c.Fits)
            << c.Text << " + " << c.Overhang << " in " << c.MaxWidth;
    }
}
