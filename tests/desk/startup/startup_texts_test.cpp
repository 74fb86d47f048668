/*
 * Checks the startup decisions and texts one function at a time: the recovery chosen for a missing
 * events file, and when the backup is refreshed or an empty events file is left behind. It also
 * checks the warning and backup-failure texts, where a set-aside backup is kept, and whether a
 * list holds events the loaded database lacks. Table-driven cases stream their inputs on failure,
 * so a failing row is identified by its flags.
 */
#include "startup_texts.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

using enum MissingFileRecovery;

TEST(ChooseRecovery, OnlyALaterRunWithoutItsEventsFileRecovers) {
    struct Case {
        bool firstRun, eventsFound, backupFound, backupReadable;
        MissingFileRecovery expected;
    };
    // Only a later run whose events file is missing recovers, and then the backup decides: found
    // and readable gives FromBackup, absent gives WithNoEvents, and found but unreadable gives
    // BackupInUse.
    const Case cases[] = {
        {true, false, false, false, None},  // nothing saved yet on the first run
        {true, false, true, true, None},
        {true, false, true, false, None},
        {false, true, true, true, None},
        {false, true, true, false, None},
        {false, true, false, false, None},
        {false, false, true, true, FromBackup},
        {false, false, false, false, WithNoEvents},
        // Held open by another program: there, only busy.
        {false, false, true, false, BackupInUse},
    };
    for (const Case& c : cases) {
        // The four flags print as 0s and 1s, so "0010" marks the BackupInUse row.
        EXPECT_EQ(ChooseRecovery(c.firstRun, c.eventsFound, c.backupFound, c.backupReadable),
                  c.expected)
            << c.firstRun << c.eventsFound << c.backupFound << c.backupReadable;
    }
}

TEST(RefreshesBackup, NotFromAFileThatGaveNoEventsAndWasNotSaved) {
    // The first argument is the event count at the end, the second whether the events were saved,
    // and the third whether the backup was in use at startup. With the third false, only a count
    // of zero with nothing saved keeps the backup.
    EXPECT_TRUE(RefreshesBackup(2, false, false));
    EXPECT_TRUE(RefreshesBackup(2, true, false));
    EXPECT_TRUE(RefreshesBackup(0, true, false)) << "the user emptied the list";
    EXPECT_FALSE(RefreshesBackup(0, false, false));
}

// A true third argument refuses a refresh even after a saved event, so a busy backup stays as the
// startup warning says it is kept.
TEST(RefreshesBackup, NeverOverABackupThatWasInUseAtStartUp) {
    EXPECT_FALSE(RefreshesBackup(1, true, true)) << "an event saved meanwhile";
    EXPECT_FALSE(RefreshesBackup(0, false, true));
}

TEST(LeavesEmptyEventsFile, OnlyARunThatFoundNeitherFileAndEndsWithoutOne) {
    struct Case {
        bool foundNeitherFile, eventsFileThereAtEnd;
        int eventsAtEnd;
        bool expected;
    };
    // True only when neither file was found, none is there at the end and no events remain.
    const Case cases[] = {
        {true, false, 0, true},    // looked around and left: the next start is quiet
        {true, true, 0, false},    // the user added and deleted an event: saved already
        {true, true, 2, false},    // saved
        {true, false, 2, false},   // events whose save failed: no file claims none
        {false, false, 0, false},  // a backup (or something by that name) is there
        {false, true, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeavesEmptyEventsFile(c.foundNeitherFile, c.eventsFileThereAtEnd, c.eventsAtEnd),
                  c.expected)
            << c.foundNeitherFile << c.eventsFileThereAtEnd << c.eventsAtEnd;
    }
}

TEST(MissingFileWarning, NamesBothFilesWhenThereIsNothingToRecoverFrom) {
    // With nothing to recover from, both paths are named in parentheses. The FromBackup text names
    // neither path, and None gives an empty string.
    EXPECT_EQ(
        MissingFileWarning(WithNoEvents, "C:\\Quillon\\events.csv", "C:\\Quillon\\events.csv.bak"),
        "Database missing!\r\nCould not find the events file (C:\\Quillon\\events.csv)\r\n"
        "or the backup (C:\\Quillon\\events.csv.bak)\r\nContinuing with no events...");
    EXPECT_EQ(MissingFileWarning(FromBackup, "a", "b"),
              "Database missing!\r\nCould not find the events file\r\nContinuing with backup "
              "file...");
    EXPECT_EQ(MissingFileWarning(None, "a", "b"), "");
}

TEST(MissingFileWarning, ABackupInUseIsNamedAsSuchWithTheWayBack) {
    EXPECT_EQ(
        MissingFileWarning(BackupInUse, "C:\\Quillon\\events.csv", "C:\\Quillon\\events.csv.bak"),
        "Database missing!\r\nCould not find the events file (C:\\Quillon\\events.csv)\r\n"
        "The backup (C:\\Quillon\\events.csv.bak) is there but could not be read: it is in use by "
        "another program.\r\nContinuing with no events. The backup is kept as it was: to get "
        "its events back, leave without saving an event, close the other program and start "
        "again.");
}

// A backup set aside keeps the events file's name and type, so the user
// finds it beside the events file and can import it.
TEST(KeptBackupPath, BesideTheEventsFileUnderAFreeName) {
    struct Case {
        const char* events;
        int attempt;
        const char* kept;
    };
    // The marker goes before the last dot of the file name, never before a dot in a folder name,
    // and at the end when the name has no dot. The first attempt gets no number; later attempts
    // get their attempt number.
    const Case cases[] = {
        {"C:\\Q\\events.csv", 1, "C:\\Q\\events (earlier backup).csv"},
        {"C:\\Q\\events.csv", 3, "C:\\Q\\events (earlier backup 3).csv"},
        {"C:\\Q.d\\mine", 1, "C:\\Q.d\\mine (earlier backup)"},
        {"C:\\Q\\my.events.csv", 2, "C:\\Q\\my.events (earlier backup 2).csv"},
        {"events.csv", 1, "events (earlier backup).csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptBackupPath(c.events, c.attempt), c.kept) << c.events;
}

TEST(HoldsEventsNotLoaded, OnlyAnEventTheLoadedFileLacks) {
    const Event ann{.FirstName = "Ann",
                    .LastName = "Lee",
                    .Description = "Birthday",
                    .Month = 3,
                    .Day = 7,
                    .Year = 1970};
    Event bob = ann;
    bob.FirstName = "Bob";
    const TempDir folder;
    EventDatabase loaded(folder.File("events.csv"));
    ASSERT_EQ(loaded.Add(ann), AddResult::Added);
    // True when any listed event is missing from the database: an empty list gives false, and an
    // event that differs only in its year counts as missing.
    EXPECT_FALSE(HoldsEventsNotLoaded({}, loaded));
    EXPECT_FALSE(HoldsEventsNotLoaded({ann}, loaded));
    EXPECT_TRUE(HoldsEventsNotLoaded({ann, bob}, loaded));
    Event laterYear = ann;
    laterYear.Year = 1971;
    EXPECT_TRUE(HoldsEventsNotLoaded({laterYear}, loaded)) << "equal in all six fields only";
}

TEST(BackupFailedText, NamesBothFilesThenWhy) {
    const std::string start =
        "Could not refresh the backup\r\nD:\\Żółw\\日記.csv.bak\r\nfrom the events file\r\n"
        "D:\\Żółw\\日記.csv\r\nThe events file is kept as it was; the backup may be out of "
        "date.";
    struct Case {
        const char* what;
        const char* reason;
        std::string expected;
    };
    const Case cases[] = {
        {"with the system's reason", "Sharing violation.", start + "\r\nSharing violation."},
        {"without one", "", start},
    };
    for (const Case& c : cases) {
        // The backup path comes before the events path. A reason, when not empty, follows on its
        // own line, and non-ASCII paths pass through unchanged.
        EXPECT_EQ(BackupFailedText("D:\\Żółw\\日記.csv", "D:\\Żółw\\日記.csv.bak", c.reason),
                  c.expected)
            << c.what;
    }
}

}  // namespace
