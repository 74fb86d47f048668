/*
 * Checks the texts shown when saving fails: SaveFailedText, and the two unwritable-folder texts,
 * which differ in whether they ask the user to move the program's folder or to make sure the
 * events file's folder is there.
 */
#include "write_failure_texts.h"

#include <gtest/gtest.h>

namespace {

constexpr char kFailure[] = "Error -- could not save the events file";
constexpr char kEventsFile[] = "C:\\Users\\Żółw\\日本 events\\events.csv";

TEST(SaveFailedText, TheFailureThenWhyThenWhere) {
    struct Case {
        const char* what;
        const char* reason;
        std::string expected;
    };
    // The failure line comes first, then the reason when it is not empty, then the events file
    // path, joined by CRLF.
    const Case cases[] = {
        {"with the system's reason", "Access denied.",
         std::string(kFailure) + "\r\nAccess denied.\r\n" + kEventsFile},
        {"without one", "", std::string(kFailure) + "\r\n" + kEventsFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveFailedText(kFailure, c.reason, kEventsFile), c.expected) << c.what;
    }
}

TEST(UnwritableFolderText, NamesTheFolderAndTheReasonAndSaysWhatToDo) {
    const std::string text = UnwritableFolderText("D:\\Żółw 日本 events\\", "Access denied.");
    EXPECT_TRUE(
        text.starts_with("Nothing can be saved in the program's folder\r\n"
                         "D:\\Żółw 日本 events\\\r\nAccess denied.\r\n\r\n"))
        << text;
    EXPECT_NE(text.find("Please move the folder"), std::string::npos) << text;
    // An empty reason drops its line rather than leaving an empty one after the folder.
    EXPECT_EQ(UnwritableFolderText("D:\\x\\", "").find("\r\n\r\n\r\n"), std::string::npos)
        << "no empty line for a missing reason";
}

TEST(UnwritableEventsFolderText, NamesThatFolderAndDoesNotSendTheUserAway) {
    const std::string text =
        UnwritableEventsFolderText("D:\\Żółw\\data 日本\\", "The path was not found.");
    EXPECT_TRUE(text.starts_with("Nothing can be saved in the events file's folder\r\n"
                                 "D:\\Żółw\\data 日本\\\r\nThe path was not found.\r\n\r\n"))
        << text;
    // Unlike the program-folder text, this one must neither mention the program's folder nor ask
    // the user to move it.
    EXPECT_EQ(text.find("program's folder"), std::string::npos) << text;
    EXPECT_EQ(text.find("move the folder"), std::string::npos) << text;
    EXPECT_NE(text.find("make sure that this folder is there"), std::string::npos) << text;
    EXPECT_EQ(UnwritableEventsFolderText("D:\\x\\", "").find("\r\n\r\n\r\n"), std::string::npos)
        << "no empty line for a missing reason";
}

}  // namespace
