/*
 * Checks that BlockWriter gathers written pieces and hands them to its callback in blocks of
 * kBlockBytes. A piece of a block or more goes on by itself, after what was gathered before it.
 * After a refused block, Finish reports failure and the callback is not called again. It also
 * checks that WriteFileAtomicallyAsProduced streams produced content into the given file,
 * replacing what was there, and leaves no file at TemporaryPathFor's path. With a folder in the
 * way, the call fails and leaves both places as they were.
 */
#include "block_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atomic_file.h"
#include "file_bytes.h"
#include "file_system_path.h"
#include "temp_dir.h"

#include <filesystem>

namespace {

constexpr std::size_t kBlock = BlockWriter::kBlockBytes;

struct BlockCase {
    const char* Name;
    std::vector<std::size_t> Pieces;  // sizes, in order
    std::vector<std::size_t> Blocks;  // sizes handed on, in order
};

// Pieces are gathered up to a block; one as large as a block goes on
// by itself, after what was gathered before it.
TEST(BlockWriter, GathersPiecesIntoBlocksInOrder) {
    // In "one past a block", adding 11 bytes to kBlock - 10 would make kBlock + 1, so the gathered
    // bytes go on first and the 11 wait for Finish.
    const BlockCase cases[] = {
        {"nothing", {}, {}},
        {"small pieces", {3, 4, 5}, {12}},
        {"exactly a block", {kBlock - 10, 10}, {kBlock}},
        {"one past a block", {kBlock - 10, 11}, {kBlock - 10, 11}},
        {"a large piece alone", {kBlock * 3}, {kBlock * 3}},
        {"a large piece after small ones", {5, kBlock, 7}, {5, kBlock, 7}},
    };
    for (const BlockCase& c : cases) {
        std::vector<std::size_t> blocks;
        std::string joined;
        BlockWriter writer([&](std::string_view block) {
            blocks.push_back(block.size());
            joined += block;
            return true;
        });
        std::string expected;
        char letter = 'a';
        for (std::size_t size : c.Pieces) {
            // Each piece is filled with its own letter, so joined matches expected only if no byte
            // is lost, repeated or moved across a block boundary.
            const std::string piece(size, letter++);
            expected += piece;
            writer.Write(piece);
        }
        EXPECT_TRUE(writer.Finish()) << c.Name;
        EXPECT_EQ(blocks, c.Blocks) << c.Name;
        EXPECT_TRUE(joined == expected) << c.Name;
    }
}

TEST(BlockWriter, AFailedBlockFailsTheWholeAndDropsTheRest) {
    int calls = 0;
    BlockWriter writer([&](std::string_view) {
        ++calls;
        return false;
    });
    writer.Write(std::string(kBlock, 'x'));
    writer.Write(std::string(kBlock, 'y'));
    writer.Write("z");
    EXPECT_FALSE(writer.Finish());
    // Only one call: the first full block was refused, and neither the second block nor the "z"
    // reached the callback.
    EXPECT_EQ(calls, 1);
}

TEST(AtomicFile, ContentWrittenAsProducedReplacesTheFileWhole) {
    TempDir folder;
    const std::string path = folder.File("events.ics");
    WriteBytes(path, "old\r\n");
    std::string expected;
    ASSERT_TRUE(WriteFileAtomicallyAsProduced(path, [&](const ContentSink& sink) {
        for (int i = 0; i < 20000; ++i) {
            const std::string line = "line " + std::to_string(i) + "\r\n";
            expected += line;
            sink(line);
        }
    }));
    EXPECT_TRUE(ReadBytes(path) == expected);
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(TemporaryPathFor(path))));

    // A folder where the file should be: nothing replaced, nothing left.
    const std::string blocked = folder.File("blocked");
    std::filesystem::create_directory(FileSystemPath(blocked));
    EXPECT_FALSE(
        WriteFileAtomicallyAsProduced(blocked, [](const ContentSink& sink) { sink("x"); }));
    EXPECT_TRUE(std::filesystem::is_directory(FileSystemPath(blocked)));
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(TemporaryPathFor(blocked))));
}

}  // namespace
