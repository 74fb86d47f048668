// The import and export commands from the chosen files to the events file,
// the program's event database and the text the user reads; the merge that
// makes an import one change; the summary's words; the Open dialog's list of
// chosen files.
#include "import_export_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "clock.h"
#include "event_file.h"
#include "events_merge.h"
#include "file_bytes.h"
#include "file_selection.h"
#include "file_system_path.h"
#include "icalendar_writer.h"
#include "import_summary.h"
#include "latin1_code_page.h"
#include "temp_dir.h"

namespace {

// A common year, so 29 February falls on 1 March's day.
const LocalDateTime kToday{2026, 6, 15, 12, 0, 0};

// The arguments come last name first, unlike the Event fields.
Event Made(std::string last, std::string first, std::string description, int month, int day,
           int year) {
    return {.FirstName = std::move(first),
            .LastName = std::move(last),
            .Description = std::move(description),
            .Month = month,
            .Day = day,
            .Year = year};
}

const Event kAnn = Made("Lee", "Ann", "Birthday", 3, 7, 1970);
const Event kLeaOnFirstMarch = Made("Leap", "Lea", "Birthday", 3, 1, NoYear);
const Event kBob = Made("Brown", "Bob", "Birthday", 4, 12, NoYear);
const Event kZoe = Made("Adams", "Zoe", "Birthday", 11, 2, 2001);
// The same person as kLeaOnFirstMarch, and the merge counts it as already there because the pinned
// year is a common one.
const Event kLeaOnLeapDay = Made("Leap", "Lea", "Birthday", 2, 29, NoYear);

// Each test starts with an events file holding Lea and Ann and a database loaded from it, and a
// context whose lock counts how often it is taken and can refuse.
class ImportIntoEventsFile : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(eventsPath_, FormatEventsFile({kLeaOnFirstMarch, kAnn}));
        database_ = std::make_unique<EventDatabase>(eventsPath_);
    }

    // At(i, false) reads in date order through database_, so after a merge swaps in a reloaded
    // database this reads the new one.
    std::vector<Event> Stored() const {
        std::vector<Event> events;
        for (int i = 0; i < database_->Count(); ++i) {
            events.push_back(database_->At(static_cast<unsigned>(i), false));
        }
        return events;
    }

    // When lockBusy_ is set, the lock returns false without running the change; the staging lambda
    // reads staging_ at each call, so changing it after Context() redirects later imports.
    ImportContext Context() {
        return {database_, eventsPath_, Latin1CodePage(),
                [this](const std::function<void()>& change) {
                    ++lockTaken_;
                    if (lockBusy_) return false;
                    change();
                    return true;
                },
                [this] { return staging_; }};
    }

    std::string File(const std::string& name, std::string_view bytes) const {
        const std::string path = folder_.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    // Members initialise in declaration order, so folder_ must come before the two paths built
    // from it.
    const PinnedClock today_{kToday};
    TempDir folder_;
    const std::string eventsPath_ = folder_.File("events.csv");
    std::string staging_ = folder_.File("staging.csv");
    // Held by pointer so a merge can put a freshly loaded database in its place; the tests compare
    // the raw pointer to tell whether a reload happened.
    std::unique_ptr<EventDatabase> database_;
    int lockTaken_ = 0;
    bool lockBusy_ = false;
};

// --- The merge ----------------------------------------------------------------

TEST_F(ImportIntoEventsFile, NewEventsJoinInOneSaveAndTheDatabaseRuleFindsTheOldOnes) {
    // Bob is given twice: the first is added, and the second counts as already there, giving 2
    // added and 3 already there.
    const MergeOutcome outcome = MergeIntoEventsFile(
        database_, eventsPath_, {kAnn, kBob, kLeaOnLeapDay, kBob, kZoe}, staging_);
    EXPECT_EQ(outcome.Status, MergeStatus::Merged);
    EXPECT_EQ(outcome.Added, 2);
    EXPECT_EQ(outcome.AlreadyThere, 3);  // Ann, Lea on 29 February (1 March's day), Bob again
    const std::vector<Event> byDate = {kLeaOnFirstMarch, kAnn, kBob, kZoe};
    EXPECT_EQ(ReadBytes(eventsPath_), FormatEventsFile(byDate));
    EXPECT_EQ(Stored(), byDate) << "the program's database is loaded afresh";
    // The staging file is gone after a successful merge.
    EXPECT_FALSE(std::filesystem::exists(staging_));
}

TEST_F(ImportIntoEventsFile, NothingNewLeavesTheFileAlone) {
    const std::string before = ReadBytes(eventsPath_);
    // Kept to show that a merge adding nothing does not reload the database.
    const EventDatabase* const loaded = database_.get();
    const MergeOutcome outcome =
        MergeIntoEventsFile(database_, eventsPath_, {kAnn, kLeaOnLeapDay}, staging_);
    EXPECT_EQ(outcome.Status, MergeStatus::Merged);
    EXPECT_EQ(outcome.Added, 0);
    EXPECT_EQ(outcome.AlreadyThere, 2);
    EXPECT_EQ(ReadBytes(eventsPath_), before);
    EXPECT_EQ(database_.get(), loaded);
    EXPECT_FALSE(std::filesystem::exists(staging_));
}

TEST_F(ImportIntoEventsFile, AFailureChangesNothing) {
    const std::string before = ReadBytes(eventsPath_);
    const EventDatabase* const loaded = database_.get();

    // The folder does not exist, so staging cannot be written.
    const std::string nowhere = folder_.File("no such folder/staging.csv");
    EXPECT_EQ(MergeIntoEventsFile(database_, eventsPath_, {kBob}, nowhere).Status,
              MergeStatus::StagingFailed);

    // The events file cannot be replaced while a folder stands in its way.
    const std::string blocked = folder_.File("blocked.csv");
    // A directory at the target path makes the final replace fail after staging succeeded.
    std::filesystem::create_directory(blocked);
    EXPECT_EQ(MergeIntoEventsFile(database_, blocked, {kBob}, staging_).Status,
              MergeStatus::SaveFailed);

    // After both failures, the file, the database object and its events are as before, and no
    // staging file is left.
    EXPECT_EQ(ReadBytes(eventsPath_), before);
    EXPECT_EQ(database_.get(), loaded);
    EXPECT_EQ(Stored(), (std::vector<Event>{kLeaOnFirstMarch, kAnn}));
    EXPECT_FALSE(std::filesystem::exists(staging_));
}

// --- Importing contacts -----------------------------------------------------

constexpr std::string_view kFamily =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\nBDAY:1970-03-07\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Brown;Bob;;;\r\nFN:Bob Brown\r\nBDAY:--04-12\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dee;Carl;;;\r\nFN:Carl Dee\r\nEND:VCARD\r\n";
// Together with kFamily, 7 contacts: Ann is already there, Bob and Rita are added, and Carl (no
// date), Zoe (an impossible anniversary, which skips her birthday too), the name outside the code
// page and Tom (a day after the pinned day) are skipped.
constexpr std::string_view kFriends =
    "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Adams;Zoe;;;\r\nFN:Zoe Adams\r\nBDAY:20011102\r\n"
    "ANNIVERSARY:2020-02-30\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nN:\xC5\xBB"
    "ak;Zo\xC3\xAB;;;\r\nFN:Zo\xC3\xAB \xC5\xBB"
    "ak\r\nBDAY:19911105\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Morrow;Tom;;;\r\nFN:Tom Morrow\r\nBDAY:2026-06-16\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Roe;Rita;;;\r\nFN:Rita Roe\r\nBDAY:19800101\r\nEND:VCARD\r\n";

// Both files go through one summary and one save; the skip groups appear in the summary's fixed
// order, not in file order.
TEST_F(ImportIntoEventsFile, ContactsFromSeveralFilesGiveOneSummary) {
    ImportContext context = Context();
    const std::string family = File("family.vcf", kFamily);
    const std::string friends = File("friends.vcf", kFriends);
    EXPECT_EQ(ImportContactsFiles({family, friends}, context),
              "Read 7 contacts from 2 files: family.vcf, friends.vcf.\r\n"
              "Events added: 2\r\n"
              "Events already there: 1\r\n"
              "Contacts skipped: 4\r\n"
              "\r\n"
              "A date that cannot be read (1):\r\n"
              "    Zoe Adams (2020-02-30)\r\n"
              "\r\n"
              "A date in the future (1):\r\n"
              "    Tom Morrow (2026-06-16)\r\n"
              "\r\n"
              "A name with characters this computer's code page cannot hold (1):\r\n"
              "    Zo\xC3\xAB \xC5\xBB"
              "ak\r\n"
              "\r\n"
              "No birthday or anniversary (1):\r\n"
              "    Carl Dee\r\n");
    // One lock for the whole import, however many files it reads.
    EXPECT_EQ(lockTaken_, 1);
    // Rita's January birthday sorts first in date order.
    const std::vector<Event> expected = {Made("Roe", "Rita", "Birthday", 1, 1, 1980),
                                         kLeaOnFirstMarch, kAnn, kBob};
    EXPECT_EQ(ReadBytes(eventsPath_), FormatEventsFile(expected));
    EXPECT_EQ(Stored(), expected);
}

// Each file is judged on its own: the good ones are imported in one save,
// and every other one is named with its reason.
TEST_F(ImportIntoEventsFile, AFileThatIsNoWholeContactsFileIsNamedAndTheOthersImported) {
    const std::string before = ReadBytes(eventsPath_);
    const std::string family = File("family.vcf", kFamily);
    const std::string friends = File("friends.vcf", kFriends);
    struct Case {
        std::string_view Name;
        std::string Path;
        std::string Reason;
    };
    const Case cases[] = {
        {"not a contacts file", File("events.vcf", "FirstName,LastName\r\nAnn,Lee\r\n"),
         "\"events.vcf\" is not a contacts file (vCard)."},
        {"cut short", File("cut.vcf", "BEGIN:VCARD\r\nN:Roe;Rita;;;\r\nBDAY:19800101\r\n"),
         "\"cut.vcf\" ends in the middle of a contact (a BEGIN:VCARD without its END:VCARD); "
         "it may have been cut short."},
        {"missing", folder_.File("gone.vcf"), "\"gone.vcf\" could not be read."},
        {"a folder",
         [&] {
             // Creates a directory under a .vcf name, so the path exists but cannot be read as a
             // file.
             std::filesystem::create_directory(folder_.File("folder.vcf"));
             return folder_.File("folder.vcf");
         }(),
         "\"folder.vcf\" could not be read."},
    };
    // The "Files not imported" section comes after the counts and before the skip groups; kAfter
    // follows the reason.
    const std::string kBefore =
        "Read 7 contacts from 2 files: family.vcf, friends.vcf.\r\n"
        "Events added: 2\r\n"
        "Events already there: 1\r\n"
        "Contacts skipped: 4\r\n"
        "\r\n"
        "Files not imported (1):\r\n"
        "    ";
    const std::string kAfter =
        "\r\n"
        "\r\n"
        "A date that cannot be read (1):\r\n"
        "    Zoe Adams (2020-02-30)\r\n"
        "\r\n"
        "A date in the future (1):\r\n"
        "    Tom Morrow (2026-06-16)\r\n"
        "\r\n"
        "A name with characters this computer's code page cannot hold (1):\r\n"
        "    Zo\xC3\xAB \xC5\xBB"
        "ak\r\n"
        "\r\n"
        "No birthday or anniversary (1):\r\n"
        "    Carl Dee\r\n";
    // Each case reloads the events file as it was and resets the lock count, because the case
    // before it imported into the file.
    for (const Case& c : cases) {
        WriteBytes(eventsPath_, before);
        database_ = std::make_unique<EventDatabase>(eventsPath_);
        lockTaken_ = 0;
        ImportContext context = Context();
        EXPECT_EQ(ImportContactsFiles({family, c.Path, friends}, context),
                  kBefore + c.Reason + kAfter)
            << c.Name;
        EXPECT_EQ(lockTaken_, 1) << c.Name;
        const std::vector<Event> expected = {Made("Roe", "Rita", "Birthday", 1, 1, 1980),
                                             kLeaOnFirstMarch, kAnn, kBob};
        EXPECT_EQ(ReadBytes(eventsPath_), FormatEventsFile(expected)) << c.Name;
        EXPECT_EQ(Stored(), expected) << c.Name;
    }
}

// One unreadable file gives a one-line message; several give a counted list; with no events, the
// lock is never taken.
TEST_F(ImportIntoEventsFile, WhenNoFileCanBeReadNothingIsImportedAndEveryFileIsNamed) {
    const std::string before = ReadBytes(eventsPath_);
    const std::string notes = File("notes.vcf", "Ann's birthday is in March.\r\n");
    const std::string cut = File("cut.vcf", "BEGIN:VCARD\r\nN:Roe;Rita;;;\r\n");
    ImportContext context = Context();
    EXPECT_EQ(ImportContactsFiles({notes}, context),
              "Nothing was imported: \"notes.vcf\" is not a contacts file (vCard).");
    EXPECT_EQ(ImportContactsFiles({notes, cut}, context),
              "Nothing was imported.\r\n"
              "\r\n"
              "Files not imported (2):\r\n"
              "    \"notes.vcf\" is not a contacts file (vCard).\r\n"
              "    \"cut.vcf\" ends in the middle of a contact (a BEGIN:VCARD without its "
              "END:VCARD); it may have been cut short.\r\n");
    EXPECT_EQ(lockTaken_, 0);
    EXPECT_EQ(ReadBytes(eventsPath_), before);
}

// A file chosen twice, by the same name or another spelling of its path,
// is read once.
TEST_F(ImportIntoEventsFile, AFileChosenTwiceIsReadOnce) {
    ImportContext context = Context();
    const std::string family = File("family.vcf", kFamily);
    // Another spelling of the same path, which the import must see as the same file.
    const std::filesystem::path sameFile = folder_.Path() / "." / "family.vcf";
    EXPECT_EQ(ImportContactsFiles({family, family, sameFile}, context),
              "Read 3 contacts from family.vcf.\r\n"
              "Events added: 1\r\n"
              "Events already there: 1\r\n"
              "Contacts skipped: 1\r\n"
              "\r\n"
              "No birthday or anniversary (1):\r\n"
              "    Carl Dee\r\n");
    // Two copies of a missing file are also reduced to one, so the message names it once.
    const std::string missing = folder_.File("gone.vcf");
    EXPECT_EQ(ImportContactsFiles({missing, missing}, context),
              "Nothing was imported: \"gone.vcf\" could not be read.");
}

// Each save failure replaces the whole summary with one line; the unreadable notes.vcf in the list
// does not change it.
TEST_F(ImportIntoEventsFile, AFailedSaveOfSeveralFilesChangesNothingAndSaysSo) {
    const std::string before = ReadBytes(eventsPath_);
    const std::vector<std::filesystem::path> chosen = {File("family.vcf", kFamily),
                                                       File("notes.vcf", "no contacts\r\n"),
                                                       File("friends.vcf", kFriends)};
    lockBusy_ = true;
    ImportContext context = Context();
    EXPECT_EQ(ImportContactsFiles(chosen, context),
              "Nothing was imported: the events file is in use. Please try again.");
    lockBusy_ = false;
    // Saved and put back because Context's staging callback reads the member at each call.
    const std::string staging = staging_;
    staging_ = folder_.File("no such folder/staging.csv");
    EXPECT_EQ(ImportContactsFiles(chosen, context),
              "Nothing was imported: the events file could not be written. It is as it was.");
    staging_ = staging;
    EXPECT_EQ(ReadBytes(eventsPath_), before);
    EXPECT_EQ(Stored(), (std::vector<Event>{kLeaOnFirstMarch, kAnn}));
}

// A name is shown as its file wrote it, whatever the code page can hold;
// a file's name too.
TEST_F(ImportIntoEventsFile, NamesAreShownAsTheFilesWroteThem) {
    // The file name, passed as UTF-8 through std::u8string, comes back in the summary as written;
    // a name outside the code page is shown as written, and a card without a name is named
    // "contact 2 in" that file.
    ImportContext context = Context();
    const std::string name = "\xC5\xBB\xC3\xB3\xC5\x82w \xE6\x97\xA5\xE6\x9C\xAC.vcf";
    // Named by its UTF-8, which both systems' paths take as it is meant.
    const std::filesystem::path file =
        folder_.Path() / std::filesystem::path(std::u8string(name.begin(), name.end()));
    // Binary, so the CRLF line ends reach the file unchanged.
    std::ofstream(file, std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E\r\n"
           "BDAY:19800101\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:4.0\r\nBDAY:19800101\r\nEND:VCARD\r\n";
    EXPECT_EQ(ImportContactsFiles({file}, context),
              "Read 2 contacts from " + name +
                  ".\r\nEvents added: 0\r\nEvents already there: 0\r\nContacts skipped: 2\r\n"
                  "\r\nA name with characters this computer's code page cannot hold (1):\r\n"
                  "    \xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E\r\n"
                  "\r\nNo first name and last name (1):\r\n    contact 2 in " +
                  name + "\r\n");
}

// Both import commands give the same refusal; each takes the lock once, so the count is 2, and the
// database still holds its two events.
TEST_F(ImportIntoEventsFile, ABusyEventsFileChangesNothing) {
    const std::string before = ReadBytes(eventsPath_);
    lockBusy_ = true;
    ImportContext context = Context();
    EXPECT_EQ(ImportContactsFiles({File("family.vcf", kFamily)}, context),
              "Nothing was imported: the events file is in use. Please try again.");
    EXPECT_EQ(ImportEventsFile(File("other.csv", FormatEventsFile({kBob})), context),
              "Nothing was imported: the events file is in use. Please try again.");
    EXPECT_EQ(lockTaken_, 2);
    EXPECT_EQ(ReadBytes(eventsPath_), before);
    EXPECT_EQ(database_->Count(), 2);
}

// A file with no events to add never takes the lock.
TEST_F(ImportIntoEventsFile, ContactsWithoutEventsNeedNoLock) {
    ImportContext context = Context();
    EXPECT_EQ(ImportContactsFiles({File("none.vcf", "BEGIN:VCARD\r\nFN:Carl Dee\r\nEND:VCARD\r\n")},
                                  context),
              "Read 1 contact from none.vcf.\r\nEvents added: 0\r\nEvents already there: 0\r\n"
              "Contacts skipped: 1\r\n\r\nNo birthday or anniversary (1):\r\n    Carl Dee\r\n");
    EXPECT_EQ(lockTaken_, 0);
}

// The backup has Zoe twice and a last line without CRLF: 5 read, Zoe, Bob and Rita added, and Ann
// and the second Zoe already there.
TEST_F(ImportIntoEventsFile, AnotherEventsFileIsMerged) {
    ImportContext context = Context();
    const std::string other = File(
        "backup.csv", FormatEventsFile({kAnn, kZoe, kBob, kZoe}) + "Rita,Roe,Birthday,1,1,1980");
    EXPECT_EQ(ImportEventsFile(other, context),
              "Read 5 events from backup.csv.\r\nEvents added: 3\r\nEvents already there: 2\r\n"
              "Events skipped: 0\r\n");
    EXPECT_EQ(Stored(), (std::vector<Event>{Made("Roe", "Rita", "Birthday", 1, 1, 1980),
                                            kLeaOnFirstMarch, kAnn, kBob, kZoe}));
    EXPECT_EQ(ReadBytes(eventsPath_), FormatEventsFile(Stored()));

    // Its own events file adds nothing.
    EXPECT_EQ(ImportEventsFile(eventsPath_, context),
              "Read 5 events from events.csv.\r\nEvents added: 0\r\nEvents already there: 5\r\n"
              "Events skipped: 0\r\n");
}

// The reader's own message for the bad record is passed on after the file's name; a missing events
// file gets the same "could not be read" as a contacts file.
TEST_F(ImportIntoEventsFile, AnEventsFileWithABadRecordIsRefusedWithTheReadersMessage) {
    const std::string before = ReadBytes(eventsPath_);
    ImportContext context = Context();
    const std::string bad = File("bad.csv",
                                 "FirstName,LastName,Description,Month,Day,Year\r\n"
                                 "Jane,Doe,Birthday,13,1,1970\r\n");
    EXPECT_EQ(ImportEventsFile(bad, context),
              "Nothing was imported: \"bad.csv\" is not an events file this program can read:\r\n"
              "\r\n"
              "Bad record in birthdays file (invalid month value found)\r\n"
              "Last Name: Doe\r\nFirst Name: Jane\r\nInvalid Month: 13");
    EXPECT_EQ(ImportEventsFile(folder_.File("gone.csv"), context),
              "Nothing was imported: \"gone.csv\" could not be read.");
    EXPECT_EQ(ReadBytes(eventsPath_), before);
}

// --- Exporting ----------------------------------------------------------------

TEST_F(ImportIntoEventsFile, TheExportWritesTheCalendarAndSaysWhere) {
    const ExportContext context{*database_, 7, 1781519405, 2026, Latin1CodePage()};
    const std::string path = folder_.File("events.ics");
    // The export message names the whole path, not only the file name as the import summary does.
    EXPECT_EQ(ExportCalendarFile(path, context), "Exported 2 events to " + path + ".");
    const std::string calendar = ReadBytes(path);
    EXPECT_TRUE(calendar.starts_with("BEGIN:VCALENDAR\r\n"));
    EXPECT_NE(calendar.find("SUMMARY:Ann Lee's Birthday\r\n"), std::string::npos);
    EXPECT_NE(calendar.find("SUMMARY:Lea Leap's Birthday\r\n"), std::string::npos);

    // A directory at the target makes the write fail, and the message says so.
    const std::string blocked = folder_.File("blocked.ics");
    std::filesystem::create_directory(blocked);
    EXPECT_EQ(ExportCalendarFile(blocked, context),
              "The calendar could not be written to " + blocked + ".");

    // A database loaded from a file that does not exist holds no events, so nothing is written and
    // no file is created.
    const std::unique_ptr<EventDatabase> empty =
        std::make_unique<EventDatabase>(folder_.File("none.csv"));
    const std::string untouched = folder_.File("untouched.ics");
    EXPECT_EQ(ExportCalendarFile(untouched, {*empty, 7, 0, 2026, Latin1CodePage()}),
              "There are no events to export.");
    EXPECT_FALSE(std::filesystem::exists(untouched));
}

// The events file chosen as the calendar, by its own path or another
// spelling of it, is left as it is: written over, the events would be lost,
// and with them the backup made from it.
TEST_F(ImportIntoEventsFile, TheEventsFileIsNotWrittenOverByTheCalendar) {
    const ExportContext context{*database_, 7, 1781519405, 2026, Latin1CodePage()};
    const std::string before = ReadBytes(eventsPath_);
    // Created so that the "sub/../" spelling goes through a real folder to the events file.
    std::filesystem::create_directory(FileSystemPath(folder_.File("sub")));
    const std::string spellings[] = {eventsPath_, folder_.File("sub") + "/../events.csv"};
    for (const std::string& path : spellings) {
        EXPECT_EQ(ExportCalendarFile(path, context),
                  "The calendar was not written to " + path +
                      ": that file holds your events. Please choose another name for the "
                      "calendar.");
        EXPECT_EQ(ReadBytes(eventsPath_), before) << path;
        // No file named the path plus ".tmp" is left beside it either.
        EXPECT_FALSE(std::filesystem::exists(FileSystemPath(path + ".tmp"))) << path;
    }
}

// Removed by another program while the events are open, the events file is
// still the program's: the next save writes it again, so a calendar put there
// would be read as the events file until then, and at the end go into its
// backup.
TEST_F(ImportIntoEventsFile, TheEventsFilesPlaceIsNotTakenByTheCalendarWhileTheFileIsGone) {
    // The refusal holds while the events file is missing, and no file is created in its place.
    const ExportContext context{*database_, 7, 1781519405, 2026, Latin1CodePage()};
    std::filesystem::remove(FileSystemPath(eventsPath_));
    EXPECT_EQ(ExportCalendarFile(eventsPath_, context),
              "The calendar was not written to " + eventsPath_ +
                  ": that file holds your events. Please choose another name for the "
                  "calendar.");
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(eventsPath_)));
}

// Written as it is made, the calendar has the bytes of the whole text made
// at once, also when it spans many of the writer's blocks and its events
// carry texts that fold and escape.
TEST(CalendarExport, TheFileWrittenAsItGoesHoldsTheWholeTextsBytes) {
    // 3000 events; every seventh has a 90-character first name ending in ";\" so that lines fold
    // and characters escape, and every third has no year.
    TempDir folder;
    const std::string eventsPath = folder.File("events.csv");
    std::vector<Event> events;
    for (int i = 0; i < 3000; ++i) {
        events.push_back({.FirstName = i % 7 == 0 ? std::string(90, 'A') + ";\\" : "Ann",
                          .LastName = "Lee" + std::to_string(i),
                          .Description = i % 2 == 0 ? "Birthday" : "Anniversary",
                          .Month = 1 + i % 12,
                          .Day = 1 + i % 28,
                          .Year = i % 3 == 0 ? NoYear : 1900 + i % 120});
    }
    ASSERT_TRUE(WriteEventsFile(eventsPath, events));
    const EventDatabase database(eventsPath);
    ASSERT_EQ(database.Count(), 3000);
    std::vector<Event> byDate;
    // Date order, the order the export is expected to write in.
    for (const Event& event : database.InOrder(false))
        byDate.push_back(event);

    const std::string path = folder.File("events.ics");
    EXPECT_EQ(ExportCalendarFile(path, {database, 7, 1781519405, 2026, Latin1CodePage()}),
              "Exported 3000 events to " + path + ".");
    // The same events built into one string in memory; the streamed file must equal it.
    const std::string whole = ICalendarText({byDate, 7, 1781519405, 2026, Latin1CodePage()});
    // Over 512 KiB of text.
    ASSERT_GT(whole.size(), 8u * 64 * 1024) << "spans several blocks";
    // EXPECT_TRUE on == so that a failure does not print both large strings.
    EXPECT_TRUE(ReadBytes(path) == whole);
}

// The export reads each event where the database holds it: most in the
// file's bytes, some whole apart from them (one the reader cut short, ones
// added since, one put back into a place freed by a removal).
TEST(CalendarExport, EventsHeldWholeAreExportedAsHeld) {
    TempDir folder;
    const std::string eventsPath = folder.File("events.csv");
    // A 300-character first name, which the reader holds cut to 255, as byDate expects.
    WriteBytes(eventsPath, std::string(kEventsFileHeader) + "\r\n" + std::string(300, 'n') +
                               ",Lee,Birthday,6,1,1990\r\nJane,Doe,Birthday,3,14,1970\r\n");
    EventDatabase database(eventsPath);
    const Event leapDay =
        Made(std::string(200, 'z'), "Ren\xE9", std::string(280, '\xE9'), 2, 29, 1972);
    const Event endOfApril = Made("Ng", "Kim", "Birthday", 4, 31, 2001);
    const Event removed = Made("Fox", "Al", "Wedding Anniversary", 12, 31, NoYear);
    const Event putBack = Made("Fox", "Al", "Birthday", 1, 2, NoYear);
    // A leap-day event with long fields and Latin-1 bytes, an April 31 that Add accepts, and one
    // event to be removed.
    for (const Event& event : {leapDay, removed, endOfApril})
        ASSERT_EQ(database.Add(event), AddResult::Added);
    // The position is taken in date order and passed to Remove with the same order flag.
    ASSERT_EQ(database.Remove(static_cast<unsigned>(database.IndexOf(removed, false)), false),
              RemoveResult::Removed);
    ASSERT_EQ(database.Add(putBack), AddResult::Added);

    // Date order by month: putBack, leapDay, Jane, endOfApril, then the cut Lee.
    const std::vector<Event> byDate = {putBack, leapDay,
                                       Made("Doe", "Jane", "Birthday", 3, 14, 1970), endOfApril,
                                       Made("Lee", std::string(255, 'n'), "Birthday", 6, 1, 1990)};
    const std::string path = folder.File("events.ics");
    EXPECT_EQ(ExportCalendarFile(path, {database, 7, 1781519405, 2026, Latin1CodePage()}),
              "Exported 5 events to " + path + ".");
    EXPECT_EQ(ReadBytes(path), ICalendarText({byDate, 7, 1781519405, 2026, Latin1CodePage()}));
}

// --- Words --------------------------------------------------------------------

TEST(ImportSummary, OneOfEachKindOfSkipInTheirOrder) {
    // The full path is shown as its file name only.
    ImportSummary summary{.Source = ImportSource::Contacts,
                          .Files = {"C:\\Users\\ann\\contacts.vcf"},
                          .ItemsRead = 11,
                          .Added = 1};
    // Given in reverse; the summary lists groups by ascending enum value, as the names N0 to N9
    // show.
    const ImportProblem problems[] = {
        ImportProblem::NoDate,           ImportProblem::RefusedByEditor,
        ImportProblem::NoName,           ImportProblem::TooLong,
        ImportProblem::ControlCharacter, ImportProblem::CommaOrLineBreak,
        ImportProblem::UnreadableText,   ImportProblem::NotInCodePage,
        ImportProblem::FutureDate,       ImportProblem::UnreadableDate};
    for (const ImportProblem problem : problems) {
        std::string name = "N";
        name += std::to_string(static_cast<int>(problem));
        summary.Skipped.push_back({name, problem, ""});
    }
    // Shown with each control character as "?", cut after 80 characters with "...", and the detail
    // "d\ne" shown in parentheses with its line break as "?"; 8 characters plus 72 x's make the
    // 80.
    summary.Skipped.push_back(
        {std::string("Tab\tNul\0", 8).append(90, 'x'), ImportProblem::NoDate, "d\ne"});
    EXPECT_EQ(ImportSummaryText(summary),
              std::string("Read 11 contacts from contacts.vcf.\r\n"
              "Events added: 1\r\nEvents already there: 0\r\nContacts skipped: 11\r\n"
              "\r\nA date that cannot be read (1):\r\n    N0\r\n"
              "\r\nA date in the future (1):\r\n    N1\r\n"
              "\r\nA name with characters this computer's code page cannot hold (1):\r\n    N2\r\n"
              "\r\nA name in a character set that cannot be read (1):\r\n    N3\r\n"
              "\r\nA comma or line break in a name (1):\r\n    N4\r\n"
              "\r\nA tab or other control character in a name (1):\r\n    N5\r\n"
              "\r\nA name longer than 255 characters (1):\r\n    N6\r\n"
              "\r\nNo first name and last name (1):\r\n    N7\r\n"
              "\r\nNot accepted by the events editor (1):\r\n    N8\r\n"
                          "\r\nNo birthday or anniversary (2):\r\n    N9\r\n"
                          "    Tab?Nul?")
                  .append(72, 'x')
                  .append("... (d?e)\r\n"));
}

// A long name is cut after a whole character, never inside one.
TEST(ImportSummary, ALongNameIsCutBetweenCharacters) {
    // The cut counts characters, not bytes: 90 two-byte characters are shown as 80 and "...".
    std::string name;
    for (int i = 0; i < 90; ++i)
        name += "\xC5\xBC";  // ż, two bytes
    std::string shown;
    for (int i = 0; i < 80; ++i)
        shown += "\xC5\xBC";
    EXPECT_EQ(ImportSummaryText({.Source = ImportSource::Contacts,
                                 .Files = {"a.vcf"},
                                 .ItemsRead = 1,
                                 .Skipped = {{name, ImportProblem::NoDate, ""}}}),
              "Read 1 contact from a.vcf.\r\nEvents added: 0\r\nEvents already there: 0\r\n"
              "Contacts skipped: 1\r\n\r\nNo birthday or anniversary (1):\r\n    " +
                  shown + "...\r\n");
}

// A cut that would part a combining mark from its letter is made after the
// mark: "e" and U+0301 show as one "é", never as "e" with the mark lost.
TEST(ImportSummary, ALongNameIsCutAfterAWholeLetterWithItsMarks) {
    const std::string acuteE = "e\xCC\x81";
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man ZWJ woman
    struct Case {
        std::string Name;
        std::string Shown;
    };
    // An e with its marks stays whole and counts as one letter; exactly 80 letters are not cut and
    // get no "..."; the joined pair is never split.
    const Case cases[] = {
        {std::string(79, 'a') + acuteE + "b", std::string(79, 'a') + acuteE + "..."},
        {std::string(79, 'a') + acuteE, std::string(79, 'a') + acuteE},
        {std::string(79, 'a') + "e\xCC\x81\xCC\xA7xyz",
         std::string(79, 'a') + "e\xCC\x81\xCC\xA7..."},
        {std::string(78, 'a') + family + "b", std::string(78, 'a') + family + "..."},
        {std::string(80, 'a') + "b", std::string(80, 'a') + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImportSummaryText({.Source = ImportSource::Contacts,
                                     .Files = {"a.vcf"},
                                     .ItemsRead = 1,
                                     .Skipped = {{c.Name, ImportProblem::NoDate, ""}}}),
                  "Read 1 contact from a.vcf.\r\nEvents added: 0\r\nEvents already there: 0\r\n"
                  "Contacts skipped: 1\r\n\r\nNo birthday or anniversary (1):\r\n    " +
                      c.Shown + "\r\n")
            << c.Name;
    }
}

// With many files chosen, the first line names a few and counts the rest,
// so that what was added and skipped stays in view.
TEST(ImportSummary, ManyFilesAreCountedNotAllNamed) {
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i)
        files.push_back("C:\\Users\\ann\\family " + std::to_string(i) + ".vcf");
    // Returns the summary's first line only.
    const auto firstLine = [](std::vector<std::string> chosen) {
        const std::string text = ImportSummaryText({.Source = ImportSource::Contacts,
                                                    .Files = std::move(chosen),
                                                    .ItemsRead = 40,
                                                    .Added = 40});
        return text.substr(0, text.find("\r\n"));
    };
    EXPECT_EQ(
        firstLine(files),
        "Read 40 contacts from 40 files: family 0.vcf, family 1.vcf, family 2.vcf and 37 more.");
    // Three names are shown before the rest is counted, so four files give "and 1 more".
    EXPECT_EQ(
        firstLine({files.begin(), files.begin() + 4}),
        "Read 40 contacts from 4 files: family 0.vcf, family 1.vcf, family 2.vcf and 1 more.");
    EXPECT_EQ(firstLine({files.begin(), files.begin() + 3}),
              "Read 40 contacts from 3 files: family 0.vcf, family 1.vcf, family 2.vcf.");
    // A very long file name is cut as a long contact's name is.
    EXPECT_EQ(firstLine({std::string(200, 'f') + ".vcf"}),
              "Read 40 contacts from " + std::string(80, 'f') + "....");
}

// One gives "event" and "contact", not the plural; a refused file with nothing else gives a
// one-line message; FileNameOf takes the text after the last backslash or slash, or the whole text
// without either.
TEST(ImportSummary, WordsForOneAndForNone) {
    EXPECT_EQ(
        ImportSummaryText(
            {.Source = ImportSource::EventsFile, .Files = {"a.csv"}, .ItemsRead = 1, .Added = 1}),
        "Read 1 event from a.csv.\r\nEvents added: 1\r\nEvents already there: 0\r\n"
        "Events skipped: 0\r\n");
    EXPECT_EQ(ExportedText(1, "C:\\x.ics"), "Exported 1 event to C:\\x.ics.");
    EXPECT_EQ(ImportSummaryText({.Source = ImportSource::Contacts,
                                 .Refused = {{"C:\\big.vcf", FileProblem::TooLarge}}}),
              "Nothing was imported: \"big.vcf\" is too large to be read.");
    EXPECT_EQ(FileNameOf("C:\\a\\b.vcf"), "b.vcf");
    EXPECT_EQ(FileNameOf("/tmp/b.vcf"), "b.vcf");
    EXPECT_EQ(FileNameOf("b.vcf"), "b.vcf");
}

TEST(FileSelection, OneFileOrAFolderWithNames) {
    using namespace std::string_view_literals;
    struct Case {
        std::wstring_view Buffer;
        std::vector<std::wstring> Files;
    };
    // The Open dialog's multi-select form: a folder, then names, each ending in NUL, with an extra
    // NUL at the end; a single entry is a whole path, and a root folder that already ends in a
    // backslash gets no second one.
    const Case cases[] = {
        {L"C:\\Users\\ann\\contacts.vcf\0\0"sv, {L"C:\\Users\\ann\\contacts.vcf"}},
        {L"C:\\Users\\ann\0a.vcf\0b.vcf\0\0"sv,
         {L"C:\\Users\\ann\\a.vcf", L"C:\\Users\\ann\\b.vcf"}},
        {L"C:\\\0a.vcf\0b.vcf\0\0"sv, {L"C:\\a.vcf", L"C:\\b.vcf"}},
        {L"C:\\\u017B\u00F3\u0142w \u65E5\u672C\0\u0161.vcf\0\0"sv,
         {L"C:\\\u017B\u00F3\u0142w \u65E5\u672C\\\u0161.vcf"}},
        {L"\0\0"sv, {}},
        {L""sv, {}},
        {L"C:\\x.vcf"sv, {L"C:\\x.vcf"}},  // no NUL at all: taken whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenFiles(c.Buffer), c.Files) << c.Files.size();
}

TEST(FileSelection, TheNextDialogStartsInTheChosenFilesFolder) {
    struct Case {
        std::wstring_view Path;
        std::wstring Folder;
    };
    // The last part is dropped; a drive root keeps its backslash, a network share keeps its server
    // and share, and a bare name gives an empty folder.
    const Case cases[] = {
        {L"C:\\Users\\ann\\Documents\\contacts.vcf", L"C:\\Users\\ann\\Documents"},
        {L"C:\\contacts.vcf", L"C:\\"},
        {L"\\\\server\\share\\contacts.vcf", L"\\\\server\\share"},
        {L"D:\\\u017B\u00F3\u0142w\\x.ics", L"D:\\\u017B\u00F3\u0142w"},
        {L"contacts.vcf", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderOfChosenFile(c.Path), c.Folder) << c.Folder.size();
}

}  // namespace
