/*
 * Tests the path helpers: a program file's directory up to its last backslash, the events file
 * name with its fallback, the events and backup paths beside the program, and the quoted start
 * command.
 */
#include "program_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramPaths, TheDirectoryKeepsEverythingUpToTheLastBackslash) {
    struct Case {
        const char* programFile;
        const char* directory;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Quillon\\quillon_desk.exe", "C:\\Program Files\\Quillon\\"},
        {"C:\\quillon_herald.exe", "C:\\"},
        {"\\\\server\\share\\q.exe", "\\\\server\\share\\"},
        {"quillon_desk.exe", ".\\"},
        {"", ".\\"},
    };
    // A path with no backslash, including the empty one, falls back to the current directory
    // ".\\".
    for (const Case& c : cases) {
        EXPECT_EQ(DirectoryOfProgramFile(c.programFile), c.directory) << c.programFile;
    }
}

TEST(ProgramPaths, TheEventsFileNameFallsBackToTheDefault) {
    EXPECT_EQ(EventsFileNameOrDefault("mine.csv"), "mine.csv");
    EXPECT_EQ(EventsFileNameOrDefault(std::nullopt), "events.csv");
    EXPECT_EQ(EventsFileNameOrDefault(""), "events.csv");
}

TEST(ProgramPaths, ADeviceNameIsNoEventsFileName) {
    // Windows reserves CON, PRN, AUX, NUL, COM1-9 and LPT1-9 whatever extension, colon or trailing
    // space follows and in any folder, so each of these must be replaced by the default name.
    for (const char* device : {"COM1", "com9.csv", "LPT1", "CON", "con .csv", "nul", "Aux.txt",
                               "PRN:", "CONIN$", "sub\\COM2", "sub/NUL.csv"}) {
        EXPECT_EQ(EventsFileNameOrDefault(device), "events.csv") << device;
    }
    // Near misses are kept as given: a bare COM, COM10, names that only begin with a device name,
    // and a device name used as a folder.
    for (const char* file : {"COM", "COM10", "COMA", "console.csv", "null", "my con.csv",
                             "nul.d\\events.csv", "LPT.csv", "events.csv:stream"}) {
        EXPECT_EQ(EventsFileNameOrDefault(file), file) << file;
    }
}

TEST(ProgramPaths, EventsAndBackupFilesLieInTheProgramDirectory) {
    const std::string events = EventsFilePathIn("C:\\Quillon\\", "mine.csv");
    EXPECT_EQ(events, "C:\\Quillon\\mine.csv");
    // The backup path appends ".bak" to the whole events path, keeping its ".csv".
    EXPECT_EQ(BackupFilePathFor(events), "C:\\Quillon\\mine.csv.bak");
    EXPECT_EQ(BackupFilePathFor(EventsFilePathIn(".\\", "events.csv")), ".\\events.csv.bak");
}

TEST(ProgramPaths, TheStartCommandQuotesThePathWithItsSpaces) {
    // The quotes stop the spaces from splitting the path into separate command-line arguments.
    EXPECT_EQ(StartCommandFor("C:\\Users\\Ann Lee\\Event Quillon\\quillon_herald.exe"),
              "\"C:\\Users\\Ann Lee\\Event Quillon\\quillon_herald.exe\"");
}

}  // namespace
