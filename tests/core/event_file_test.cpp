/*
 * Tests the reading and writing of a CSV events file, where a header line is followed by records
 * of first name, last name, description, month, day and year. The fixture writes the bytes under
 * test to a temporary file. It reads them whole with ReadEventsFile and also record by record
 * through EventRecordStream in several block sizes, and it requires the same events or the same
 * refusal message from each way. The tests pin exact refusal messages, field-by-field parsing,
 * written bytes, line-end handling and very large files. They also check that a line read inside a
 * file gives what ParseEventRecord gives for it alone.
 */
#include "event_file.h"

#include <gtest/gtest.h>

#include <random>

#include "calendar.h"
#include "event_record_stream.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace {

// Every written file starts with this line, but reading skips the first line whatever it holds, as
// TheFirstLineIsAlwaysTheHeaderWhateverItsLength shows.
const std::string kHeaderLine = "FirstName,LastName,Description,Month,Day,Year\r\n";
// The shared first line of most refusal messages; each case appends the problem line and an echo
// of the fields read so far.
const std::string H = "Bad record in birthdays file\r\n";
// The echo of both names; refusals include it once the last name has been read, with the last name
// before the first.
const std::string JaneDoe = "Last Name: Doe\r\nFirst Name: Jane\r\n";

// Holds either the events or the message, so a read that throws can still be compared with one
// that does not.
struct ReadOutcome {
    std::vector<Event> Events;
    std::string Error;  // the refusal's message
};

template <class Read>
ReadOutcome OutcomeOf(Read read) {
    try {
        return {read(), ""};
    } catch (const EventFileError& error) {
        return {{}, error.what()};
    }
}

class EventFile : public ::testing::Test {
protected:
    // Every date check below is made as if today were 20 December 2026.
    PinnedClock pin_{{2026, 12, 20, 12, 0, 0}};
    // Declared before path_ because members are built in declaration order, and path_'s
    // initializer calls folder_.File.
    TempDir folder_;
    const std::string path_ = folder_.File("events.csv");

    // The file is read whole, as the database reads it, and in blocks of
    // several sizes down to a byte, as the notifier reads it: each way gives
    // the same events or refuses the file with the same message.
    std::vector<Event> ReadFileHolding(const std::string& bytes) {
        WriteBytes(path_, bytes);
        const ReadOutcome whole = OutcomeOf([&] { return ReadEventsFile(path_); });
        // A block of 1 byte splits every line; 7 splits lines at scattered places; 64 and 65 move
        // each block end by one byte, so a line end falls on either side of it.
        for (std::size_t blockSize : {std::size_t{1}, std::size_t{7}, std::size_t{64},
                                      std::size_t{65}, EventRecordStream::kDefaultBlockSize}) {
            const ReadOutcome inBlocks = OutcomeOf([&] { return ReadInBlocks(blockSize); });
            // EXPECT rather than ASSERT, so a mismatch at one block size still lets the other
            // sizes report.
            EXPECT_EQ(inBlocks.Error, whole.Error) << "in blocks of " << blockSize;
            EXPECT_TRUE(inBlocks.Events == whole.Events) << "in blocks of " << blockSize;
        }
        // Rethrows the whole-file refusal so that callers such as ErrorOfFileHolding see the
        // message as ReadEventsFile produced it.
        if (!whole.Error.empty()) throw EventFileError(whole.Error);
        return whole.Events;
    }

    // Pulls records until Next returns false and converts each view into an Event, giving the same
    // vector type as the whole-file read.
    std::vector<Event> ReadInBlocks(std::size_t blockSize) {
        EventRecordStream records(path_, blockSize);
        std::vector<Event> events;
        EventView record;
        while (records.Next(record))
            events.push_back(record.ToEvent());
        return events;
    }

    // Returns a text marker instead of throwing when the file is accepted, so a case that expects
    // a refusal fails with a readable value.
    std::string ErrorOfFileHolding(const std::string& bytes) {
        try {
            ReadFileHolding(bytes);
        } catch (const EventFileError& error) {
            return error.what();
        }
        return "(no error)";
    }
};

TEST_F(EventFile, EachBadRecordIsRefusedWithItsWholeMessage) {
    struct Case {
        // A label printed on failure; several cases share one, because each code covers more than
        // one way of failing.
        const char* code;
        std::string record;
        std::string message;
    };
    // Each message echoes only the fields already read. "Jane,Doe,Birthday,3" has a month but no
    // comma after it, so its message ends "Month: 3". A non-numeric month reads as 0 and is
    // reported as "Invalid Month: 0". For 12/21/2026, one day after the pinned date, the message
    // reports the birthday as being in the future. Month and day fields followed by long runs of
    // spaces get a message with no problem line, only the header line and the echoes.
    const Case cases[] = {
        {"E1", ",Doe,Birthday,3,14,1970", "Unknown File Problem reading first name"},
        {"E2", "Jane",
         H + "Unknown File Problem reading first name delimiter\r\nFirst Name: Jane\r\n"},
        {"E2", "   ",
         H + "Unknown File Problem reading first name delimiter\r\nFirst Name:    \r\n"},
        {"E3", "Jane,,Birthday,3,14,1970",
         H + "Unknown File Problem reading last name\r\nFirst Name: Jane\r\n"},
        {"E4", "Jane,Doe,,3,14,1970",
         "Bad record in events file\r\nUnknown File Problem reading event description\r\n"
         "First Name: Jane\r\n"},
        {"E4", "Jane,Doe",
         "Bad record in events file\r\nUnknown File Problem reading event description\r\n"
         "First Name: Jane\r\n"},
        {"E5", "Jane,Doe,Birthday",
         H + "Unknown File Problem reading event description delimiter\r\n" + JaneDoe},
        {"E6", "Jane,Doe,Birthday,,14,1970",
         H + "Unknown File Problem reading month\r\n" + JaneDoe},
        {"E7", "Jane,Doe,Birthday,3",
         H + "Unknown File Problem reading month delimiter\r\n" + JaneDoe + "Month: 3"},
        {"E8", "Jane,Doe,Birthday,3" + std::string(299, ' ') + ",14,1970",
         H + JaneDoe + "Month: 3"},
        {"E9", "Jane,Doe,Birthday,13,1,1970",
         "Bad record in birthdays file (invalid month value found)\r\n" + JaneDoe +
             "Invalid Month: 13"},
        {"E9", "Jane,Doe,Birthday,abc,1,1970",
         "Bad record in birthdays file (invalid month value found)\r\n" + JaneDoe +
             "Invalid Month: 0"},
        {"E10", "Jane,Doe,Birthday,3,,1970",
         H + "Unknown File Problem reading day\r\n" + JaneDoe + "Month: 3"},
        {"E11", "Jane,Doe,Birthday,3,32,1970",
         "Bad record in birthdays file (invalid day value found)\r\n" + JaneDoe +
             "Month: 3\r\nInvalid Day: 32"},
        {"E11", "Jane,Doe,Birthday,3,0,1970",
         "Bad record in birthdays file (invalid day value found)\r\n" + JaneDoe +
             "Month: 3\r\nInvalid Day: 0"},
        {"E12", "Jane,Doe,Birthday,3,14", H + JaneDoe + "Month: 3\r\nDay: 14"},
        {"E12", "Jane,Doe,Birthday,3,14" + std::string(260, ' ') + ",1970",
         H + JaneDoe + "Month: 3\r\nDay: 14"},
        {"E13", "Jane,Doe,Birthday,3,14,",
         H + "Unknown File Problem reading year\r\n" + JaneDoe + "Month: 3\r\nDay: 14"},
        {"E14", "Jane,Doe,Birthday,3,14,-2",
         "Bad record in birthdays file (invalid year value found)\r\n" + JaneDoe +
             "Month: 3\r\nDay: 14\r\nInvalid Year: -2"},
        // Stray bytes after the year would be dropped for good at the next save.
        {"long year", "Jane,Doe,Birthday,3,14,1970" + std::string(300, 'x'),
         H + "Year field longer than 255 characters\r\n" + JaneDoe + "Month: 3\r\nDay: 14"},
        {"E15", "Jane,Doe,Birthday,12,21,2026",
         "Bad record in birthdays file (birthday is in future)\r\n" + JaneDoe +
             "Month: 12\r\nDay: 21\r\nYear: 2026"},
    };
    for (const Case& c : cases) {
        // The record is wrapped in the header and CR LF so that only the record varies, and it
        // goes through ReadFileHolding so that every block size must refuse it with the same
        // message.
        EXPECT_EQ(ErrorOfFileHolding(kHeaderLine + c.record + "\r\n"), c.message)
            << c.code << " from record: " << c.record;
    }
}

TEST_F(EventFile, GoodRecordsAreReadFieldForField) {
    struct Case {
        std::string record;
        Event expected;
    };
    // 300 bytes, longer than the 255 that text fields keep.
    const std::string longName(300, 'n');
    // These cases accept what a stricter reader might refuse. A year of -1 reads as NoYear, and
    // 2/31 is not checked against the month. A date equal to the pinned today is accepted, and a
    // year of "abc" reads as 0. " +3", "07" and "1970xyz" parse as 3, 7 and 1970. Spaces around
    // text are kept, and longer names are cut to 255 bytes. A year field of exactly 255 bytes
    // ("1970" plus 251 x) is accepted, where the 300-x case above is refused.
    const Case cases[] = {
        {"Jane,Doe,Birthday,3,14,1970",
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 3,
          .Day = 14,
          .Year = 1970}},
        {"John,Doe,Wedding anniversary,6,1,-1",
         {.FirstName = "John",
          .LastName = "Doe",
          .Description = "Wedding anniversary",
          .Month = 6,
          .Day = 1,
          .Year = NoYear}},
        {"Jane,Doe,Birthday,2,31,1970",
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 2,
          .Day = 31,
          .Year = 1970}},  // not checked
        {"Jane,Doe,Birthday,12,20,2026",
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 12,
          .Day = 20,
          .Year = 2026}},  // today
        {"Jane,Doe,Birthday,3,14,abc",
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 3,
          .Day = 14,
          .Year = 0}},
        {"Jane,Doe,Birthday, +3,07,1970xyz",
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 3,
          .Day = 7,
          .Year = 1970}},
        {" Jane , Doe , a b ,3,14,1970",
         {.FirstName = " Jane ",
          .LastName = " Doe ",
          .Description = " a b ",
          .Month = 3,
          .Day = 14,
          .Year = 1970}},
        {longName + ",Doe,Birthday,3,14,1970",
         {.FirstName = longName.substr(0, 255),
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 3,
          .Day = 14,
          .Year = 1970}},
        {"Jane,Doe," + longName + ",3,14,1970",
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = longName.substr(0, 255),
          .Month = 3,
          .Day = 14,
          .Year = 1970}},
        {"Jane,Doe,Birthday,3,14,1970" + std::string(251, 'x'),  // a year field of 255
         {.FirstName = "Jane",
          .LastName = "Doe",
          .Description = "Birthday",
          .Month = 3,
          .Day = 14,
          .Year = 1970}},
    };
    for (const Case& c : cases) {
        const std::vector<Event> events = ReadFileHolding(kHeaderLine + c.record + "\r\n");
        // Asserted first, so that events[0] is never read from an empty vector.
        ASSERT_EQ(events.size(), 1u) << c.record;
        EXPECT_EQ(events[0], c.expected) << c.record;
    }
}

TEST_F(EventFile, WritesTheExactBytesAndReadsThemBack) {
    const std::vector<Event> events = {
        {.FirstName = "Jane",
         .LastName = "Doe",
         .Description = "Birthday",
         .Month = 3,
         .Day = 14,
         .Year = 1970},
        {.FirstName = "John",
         .LastName = "Doe",
         .Description = "Wedding anniversary",
         .Month = 6,
         .Day = 1,
         .Year = NoYear},
    };
    // Asserted, so the byte comparison runs only after a successful write.
    ASSERT_TRUE(WriteEventsFile(path_, events));
    // The written form uses CR LF after the header and after each record, with NoYear written back
    // as -1.
    EXPECT_EQ(ReadBytes(path_), kHeaderLine +
                                    "Jane,Doe,Birthday,3,14,1970\r\n"
                                    "John,Doe,Wedding anniversary,6,1,-1\r\n");
    // Reading the written file returns the input events in the same order.
    EXPECT_EQ(ReadEventsFile(path_), events);
}

TEST_F(EventFile, FilesWithoutRecordsHoldNoEvents) {
    // A missing file gives no events rather than a refusal, and the stream below yields no record
    // for it.
    EXPECT_TRUE(ReadEventsFile(folder_.File("missing.csv")).empty());
    EventView record;
    EXPECT_FALSE(EventRecordStream(folder_.File("missing.csv")).Next(record));
    EXPECT_TRUE(ReadFileHolding("").empty());
    EXPECT_TRUE(ReadFileHolding(kHeaderLine).empty());
    // A header without a line end still counts as the whole first line.
    EXPECT_TRUE(ReadFileHolding("FirstName,LastName,Description,Month,Day,Year").empty());
    // Blank lines after the header, ended by CR LF or by a bare LF, are skipped.
    EXPECT_TRUE(ReadFileHolding(kHeaderLine + "\r\n\r\n\n").empty());
}

// Room for the events is made from the file's first lines; a file whose
// later lines are far shorter holds more events than that, and a line longer
// than the block the file is read in is still one line.
TEST_F(EventFile, LargeFilesOfUnevenLinesAreReadWhole) {
    const std::string longName(250, 'n');
    std::string bytes = kHeaderLine;
    for (int i = 0; i < 2000; ++i)
        bytes += longName + ",Doe,Birthday,3,14,1970\r\n";
    for (int i = 0; i < 30000; ++i)
        bytes += "Al,Li,X,1,2,-1\n";
    // The last line has no line end and a 100000-byte first name; its date equals the pinned
    // today, so it is accepted.
    bytes += std::string(100000, 'w') + ",Zed,Party,12,20,2026";
    const std::vector<Event> events = ReadFileHolding(bytes);
    // 2000 long lines + 30000 short ones + 1 final line = 32001 events.
    ASSERT_EQ(events.size(), 32001u);
    EXPECT_EQ(events[1999], (Event{.FirstName = longName,
                                   .LastName = "Doe",
                                   .Description = "Birthday",
                                   .Month = 3,
                                   .Day = 14,
                                   .Year = 1970}));
    EXPECT_EQ(events[2000], (Event{.FirstName = "Al",
                                   .LastName = "Li",
                                   .Description = "X",
                                   .Month = 1,
                                   .Day = 2,
                                   .Year = NoYear}));
    // The 100000-byte name is kept as its first 255 bytes.
    EXPECT_EQ(events[32000], (Event{.FirstName = std::string(255, 'w'),
                                    .LastName = "Zed",
                                    .Description = "Party",
                                    .Month = 12,
                                    .Day = 20,
                                    .Year = 2026}));
}

// A file of short lines asks the most room per byte: in a 32-bit program a
// few hundred megabytes of them could ask for more than there is, although
// the file may hold no event at all.
TEST_F(EventFile, RoomMadeAtOnceIsBoundedWhateverTheFilesSize) {
    std::string bytes = kHeaderLine;
    // Reserving up front avoids repeated regrowth of the 24 MiB string.
    bytes.reserve(kHeaderLine.size() + (24u << 20));
    // About 12.5 million blank two-byte lines; counting one record per line would be far above the
    // 1 << 20 (1048576) bound checked below.
    while (bytes.size() < (24u << 20))
        bytes += "\r\n";
    bytes += "Al,Li,X,1,2,-1\r\n";
    WriteBytes(path_, bytes);
    const EventsFileBytes file(path_);
    // The reader's up-front estimate is bounded, while the single real record after the blank
    // lines is still found.
    EXPECT_LE(EventRecordReader(file).ExpectedRecords(), std::size_t{1} << 20);
    const std::vector<Event> events = ReadEventsFile(path_);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (Event{.FirstName = "Al",
                                .LastName = "Li",
                                .Description = "X",
                                .Month = 1,
                                .Day = 2,
                                .Year = NoYear}));
}

// Names in the ANSI code page use bytes above 0x7F; none of them is a comma
// or a line end, on lines short enough to be split 64 bytes at once and on
// longer ones.
TEST_F(EventFile, BytesAbove0x7FAreReadAsTheyStand) {
    std::string high;
    // 128 bytes, 0x80 through 0xFF; they are split below into two halves of 64.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    const std::vector<Event> events = {
        {.FirstName = "Zo\xEB",
         .LastName = "M\xFCller",
         .Description = "F\xEAte",
         .Month = 3,
         .Day = 14,
         .Year = 1970},
        {.FirstName = "\x80",
         .LastName = "\xAC\x8A\xAD",
         .Description = "\xFF",
         .Month = 3,
         .Day = 15,
         .Year = NoYear},
        {.FirstName = high.substr(64),
         .LastName = high.substr(0, 64),
         .Description = "B\xE4rbel",
         .Month = 3,
         .Day = 16,
         .Year = 1980},
    };
    // Formats the events and reads them back through every block size, and the result must equal
    // the input byte for byte.
    EXPECT_EQ(ReadFileHolding(FormatEventsFile(events)), events);
}

TEST_F(EventFile, LineEndsBlankLinesAndTheLastLine) {
    const std::vector<Event> expected = {
        {.FirstName = "Jane",
         .LastName = "Doe",
         .Description = "Birthday",
         .Month = 3,
         .Day = 14,
         .Year = 1970},
        {.FirstName = "John",
         .LastName = "Doe",
         .Description = "Wedding anniversary",
         .Month = 6,
         .Day = 1,
         .Year = NoYear},
    };
    // Three files that differ only in line ends. The first has no final line end. The second uses
    // LF alone and an arbitrary header. The third has blank CR LF and LF lines before, between and
    // after the records.
    const std::string records[] = {
        kHeaderLine + "Jane,Doe,Birthday,3,14,1970\r\nJohn,Doe,Wedding anniversary,6,1,-1",
        "header\nJane,Doe,Birthday,3,14,1970\nJohn,Doe,Wedding anniversary,6,1,-1\n",
        kHeaderLine +
            "\r\nJane,Doe,Birthday,3,14,1970\r\n\r\n\nJohn,Doe,Wedding anniversary,6,1,-1\r\n\r\n",
    };
    for (const std::string& bytes : records) {
        EXPECT_EQ(ReadFileHolding(bytes), expected) << bytes;
    }
}

TEST_F(EventFile, TheFirstLineIsAlwaysTheHeaderWhateverItsLength) {
    // With no header, the only record is taken as the header, and so no event is read.
    EXPECT_TRUE(ReadFileHolding("Jane,Doe,Birthday,3,14,1970\r\n").empty());
    const std::vector<Event> events =
        ReadFileHolding(std::string(5000, 'h') + "\r\nJane,Doe,Birthday,3,14,1970\r\n");
    EXPECT_EQ(events, (std::vector<Event>{{.FirstName = "Jane",
                                           .LastName = "Doe",
                                           .Description = "Birthday",
                                           .Month = 3,
                                           .Day = 14,
                                           .Year = 1970}}));
}

TEST_F(EventFile, AShortRecordDoesNotRunOnIntoTheNextLine) {
    // The missing year must be refused with this line's own fields. If reading ran past CR LF, the
    // next line's text would fill the year.
    EXPECT_EQ(ErrorOfFileHolding(kHeaderLine + "Jane,Doe,Birthday,3,14\r\n"
                                               "John,Doe,Wedding anniversary,6,1,-1\r\n"),
              H + JaneDoe + "Month: 3\r\nDay: 14");
    EXPECT_EQ(ErrorOfFileHolding(kHeaderLine + "Jane,Doe,Birthday\r\n"
                                               "John,Doe,Wedding anniversary,6,1,-1\r\n"),
              H + "Unknown File Problem reading event description delimiter\r\n" + JaneDoe);
}

TEST_F(EventFile, ABadRecordAnywhereRefusesTheWholeFile) {
    // A line of spaces after a good record refuses the whole file; no events are returned for the
    // good line.
    EXPECT_EQ(ErrorOfFileHolding(kHeaderLine + "Jane,Doe,Birthday,3,14,1970\r\n   \r\n"),
              H + "Unknown File Problem reading first name delimiter\r\nFirst Name:    \r\n");
}

TEST_F(EventFile, EachLineHoldsOneRecord) {
    // One file mixes a CR LF line end with a bare LF line end.
    const std::vector<Event> events = ReadFileHolding(
        kHeaderLine + "Jane,Doe,Birthday,3,14,1970\r\nJohn,Doe,Wedding anniversary,6,1,-1\n");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (Event{.FirstName = "Jane",
                                .LastName = "Doe",
                                .Description = "Birthday",
                                .Month = 3,
                                .Day = 14,
                                .Year = 1970}));
    EXPECT_EQ(events[1], (Event{.FirstName = "John",
                                .LastName = "Doe",
                                .Description = "Wedding anniversary",
                                .Month = 6,
                                .Day = 1,
                                .Year = NoYear}));
}

// Reading a whole file goes through its own line splitter; line for line it
// must give what reading that one record alone gives.
TEST_F(EventFile, AWholeFileReadsEachRecordAsReadingItAloneWould) {
    // Flattens an event into one string, so that a message and an event compare in a single
    // ASSERT_EQ.
    const auto show = [](const Event& e) {
        return e.FirstName + "|" + e.LastName + "|" + e.Description + "|" +
               std::to_string(e.Month) + "|" + std::to_string(e.Day) + "|" + std::to_string(e.Year);
    };
    // One pool per field in record order, with the plain values all expected to parse. They
    // include 255-byte names and leading zeros such as "007" and "0001".
    const std::vector<std::string> plain[] = {
        {"Jane", "a b", " Jo ", std::string(255, 'n')},
        {"Doe", "Doe Jr", std::string(255, 'd')},
        {"Birthday", "Wedding anniversary"},
        {"1", "3", "03", "12"},
        {"1", "14", "31", "007"},
        {"-1", "0", "1970", "2026", "0001"},
    };
    // Values that trigger refusals or unusual parses: out-of-range numbers, signs, spaces, a
    // future year, 256 bytes, and "1,2", whose comma shifts every later field.
    const std::vector<std::string> odd = {
        "",   "0", "13",   "32", "-0",    "+3",  " 3",  "3 ",
        "-2", "x", "2027", "99", "99999", "12x", "1,2", std::string(256, 'n')};
    // A fixed seed makes any failing line come back on every run.
    std::mt19937 random(5);
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[random() % from.size()];
    };
    for (int i = 0; i < 1000; ++i) {
        std::string line;
        for (const auto& field : plain) {
            // When the first field is "" the line stays empty, so the address test, not the
            // emptiness test, adds the comma before the last name.
            if (!line.empty() || &field != &plain[0]) line += ',';
            // On average one field in 8 is drawn from the odd values.
            line += random() % 8 == 0 ? pick(odd) : pick(field);
        }
        std::string alone, inFile;
        try {
            alone = show(ParseEventRecord(line));
        } catch (const EventFileError& error) {
            alone = error.what();
        }
        try {
            const std::vector<Event> events = ReadFileHolding(kHeaderLine + line + "\r\n");
            // A success that gives zero or several events cannot match any single-record result.
            inFile = events.size() == 1 ? show(events[0]) : "(not one event)";
        } catch (const EventFileError& error) {
            inFile = error.what();
        }
        // ASSERT stops at the first differing line, which is printed.
        ASSERT_EQ(inFile, alone) << line;
    }
}

// Lines of every length, short and long, CR LF and LF, blank lines between:
// the file is read in blocks, and a line may start anywhere in one and end
// in the next.
TEST_F(EventFile, ALargeFileReadsEachRecordAsReadingItAloneWould) {
    std::mt19937 random(11);
    const auto text = [&](std::size_t longest) {
        // A run of one letter, repeated from 1 to longest times.
        return std::string(1 + random() % longest, static_cast<char>('a' + random() % 26));
    };
    std::string file = kHeaderLine;
    std::vector<Event> expected;
    // Grows past 196608 bytes (3 × 65536), so that lines cross many block ends at every size.
    while (file.size() < 3 * 65536) {
        // Days stay in 1 to 28, valid in every month, and years stay in 1900 to 2019 or -1. No
        // record is refused under the pinned date.
        const std::string line = text(random() % 4 == 0 ? 120 : 12) + "," + text(12) + "," +
                                 text(random() % 8 == 0 ? 70 : 20) + "," +
                                 std::to_string(1 + random() % 12) + "," +
                                 std::to_string(1 + random() % 28) + "," +
                                 (random() % 5 == 0 ? "-1" : std::to_string(1900 + random() % 120));
        // The expected events come from ParseEventRecord, so the test compares file reading with
        // single-record parsing rather than with hand-written events.
        expected.push_back(ParseEventRecord(line));
        // One line in 3 ends with LF alone.
        file += line + (random() % 3 == 0 ? "\n" : "\r\n");
        // On average one line in 50 is followed by a blank CR LF line.
        if (random() % 50 == 0) file += "\r\n";
    }
    EXPECT_EQ(ReadFileHolding(file), expected);
    // Every line end here finishes with LF, so cutting the last byte leaves the file without a
    // complete final line end.
    EXPECT_EQ(ReadFileHolding(file.substr(0, file.size() - 1)), expected);  // no last line end
}

TEST_F(EventFile, TheHeaderAndARecordAreWrittenAsTheirText) {
    // One event gives the header followed by its record, with the fields joined by commas and
    // ended by CR LF.
    EXPECT_EQ(FormatEventsFile({{.FirstName = "Ann",
                                 .LastName = "Lee",
                                 .Description = "Birthday",
                                 .Month = 12,
                                 .Day = 25,
                                 .Year = 1996}}),
              kHeaderLine + "Ann,Lee,Birthday,12,25,1996\r\n");
}

}  // namespace
