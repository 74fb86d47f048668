#include "atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "event_file.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDir folder;
    const std::string path = folder.File("events.csv");
    WriteBytes(path, "old content that is longer than the new one\r\n");
    ASSERT_TRUE(WriteFileAtomically(path, "new\r\n"));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
}

TEST(AtomicFile, AFailedWriteReportsItAndLeavesTheTargetAlone) {
    TempDir folder;
    const std::string inMissingFolder = folder.File("no such folder/events.csv");
    EXPECT_FALSE(WriteFileAtomically(inMissingFolder, "x"));
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));

    // A folder in the file's place cannot be replaced by a file.
    const std::string folderInTheWay = folder.File("events.csv");
    std::filesystem::create_directory(folderInTheWay);
    WriteBytes(folder.File("events.csv/keep.txt"), "kept");
    EXPECT_FALSE(WriteEventsFile(folderInTheWay, {{"Doe", "Jane", "Birthday", 3, 14, 1970}}));
    EXPECT_EQ(ReadBytes(folder.File("events.csv/keep.txt")), "kept");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(folderInTheWay)));
}

}  // namespace
