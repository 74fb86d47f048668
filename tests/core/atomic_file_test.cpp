/*
 * Tests that an atomic write replaces a file whole and works under a folder whose name no single
 * code page holds. They also test that a failed write reports a reason and leaves the target and
 * its contents untouched. Each test works in its own TempDir and checks that the temporary named
 * by TemporaryPathFor is gone afterwards.
 */
#include "atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "event_file.h"
#include "event_record_stream.h"
#include "file_bytes.h"
#include "file_system_path.h"
#include "temp_dir.h"

namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDir folder;
    const std::string path = folder.File("events.csv");
    // The old content is longer than the new, so any leftover tail would show in the comparison
    // below.
    WriteBytes(path, "old content that is longer than the new one\r\n");
    ASSERT_TRUE(WriteFileAtomically(path, "new\r\n"));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(TemporaryPathFor(path))));
}

// Letters of several scripts, most of which no one ANSI code page holds.
TEST(AtomicFile, AFolderNamedInAnyScriptIsWrittenAndReadBack) {
    TempDir folder;
    const std::string named = folder.File("Żółw 日本 events");
    ASSERT_TRUE(std::filesystem::create_directory(FileSystemPath(named)));
    const std::string path = named + "/events.csv";
    const std::vector<Event> events = {{.FirstName = "Jane",
                                        .LastName = "Doe",
                                        .Description = "Birthday",
                                        .Month = 3,
                                        .Day = 14,
                                        .Year = 1970}};

    ASSERT_TRUE(WriteEventsFile(path, events)) << LastWriteFailureReason();
    EXPECT_TRUE(std::filesystem::exists(FileSystemPath(path)));
    // Equality compares the whole event list, so every field written must come back unchanged.
    EXPECT_EQ(ReadEventsFile(path), events);
    // The record stream opens the same path separately, so the file is proven readable by a second
    // route besides ReadEventsFile.
    EventRecordStream records(path);
    EventView record;
    ASSERT_TRUE(records.Next(record));
    EXPECT_EQ(record.FirstName, "Jane");
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(TemporaryPathFor(path))));
}

TEST(AtomicFile, AFailedWriteReportsItAndLeavesTheTargetAlone) {
    TempDir folder;
    const std::string inMissingFolder = folder.File("no such folder/events.csv");
    // The folder does not exist, so the write must fail before any file can appear at the target.
    EXPECT_FALSE(WriteFileAtomically(inMissingFolder, "x"));
    EXPECT_FALSE(LastWriteFailureReason().empty()) << "the system says why";
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(inMissingFolder)));

    // A folder in the file's place cannot be replaced by a file.
    const std::string folderInTheWay = folder.File("events.csv");
    std::filesystem::create_directory(FileSystemPath(folderInTheWay));
    // A file inside the folder shows whether the failed write removed or replaced the folder's
    // content.
    WriteBytes(folder.File("events.csv/keep.txt"), "kept");
    EXPECT_FALSE(WriteEventsFile(folderInTheWay, {{.FirstName = "Jane",
                                                   .LastName = "Doe",
                                                   .Description = "Birthday",
                                                   .Month = 3,
                                                   .Day = 14,
                                                   .Year = 1970}}));
    EXPECT_EQ(ReadBytes(folder.File("events.csv/keep.txt")), "kept");
    EXPECT_FALSE(LastWriteFailureReason().empty());
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(TemporaryPathFor(folderInTheWay))));
}

}  // namespace
