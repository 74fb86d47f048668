#include "short_line_split.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "line_delimiters.h"

namespace {

TEST(LineDelimiters, ComparingSixteenBytesAtOnceAgreesWithOneByOne) {
    std::mt19937 random(7);
    // 0xAC is a comma with its high bit set.
    const char alphabet[] = {',', '\n', '\r', 'a', '0', '\0', static_cast<char>(0xAC), ' '};
    std::string bytes(64 + 16, ' ');
    for (int round = 0; round < 2000; ++round) {
        for (char& c : bytes)
            c = alphabet[random() % sizeof alphabet];
        const std::size_t offset = static_cast<std::size_t>(round % 16);  // every alignment
        const LineDelimiters fast = DelimitersOf64(bytes.data() + offset);
        const LineDelimiters plain = DelimitersOf64OneByOne(bytes.data() + offset);
        ASSERT_EQ(fast.Commas, plain.Commas) << round;
        ASSERT_EQ(fast.LineFeeds, plain.LineFeeds) << round;
    }
}

// The split looks at 64 bytes from the line's start, whatever lies there.
struct Window {
    explicit Window(const std::string& text) : bytes(text) { bytes.resize(text.size() + 64, 'x'); }
    std::string bytes;
};

TEST(ShortRecordLine, SplitsARecordWithItsLineEnd) {
    struct Case {
        std::string text;
        std::size_t length;
        const char* year;
    };
    const Case cases[] = {
        {"Ann,Lee,Birthday,12,25,1996\r\nBob,", 29, "1996"},
        {"Ann,Lee,Birthday,12,25,1996\nBob,", 28, "1996"},
        {"Ann,Lee,Birthday,12,25,-1\n", 26, "-1"},
        {"A,L,B,1,2,3,4,5\r\n", 17, "3,4,5"},  // the year runs to the line end
        {"A,L,B,1,2,\r\r\n", 13, "\r"},        // only the last CR belongs to the line end
        {std::string(50, 'n') + ",L,B,1,2,3\n", 61, "3"},
        {std::string(53, 'n') + ",L,B,1,2,3\n", 64, "3"},  // the line end as the 64th byte
    };
    for (const Case& c : cases) {
        Window window(c.text);
        ShortRecordLine line;
        ASSERT_TRUE(SplitShortRecordLine(window.bytes.data(), c.text.size(), line)) << c.text;
        EXPECT_EQ(line.Length, c.length) << c.text;
        EXPECT_EQ(line.Field(5), c.year) << c.text;
        EXPECT_EQ(line.Field(0).data(), window.bytes.data()) << c.text;
    }
    Window window("Ann,Lee,Birthday,12,25,1996\r\n");
    ShortRecordLine line;
    ASSERT_TRUE(SplitShortRecordLine(window.bytes.data(), 29, line));
    EXPECT_EQ(line.Field(0), "Ann");
    EXPECT_EQ(line.Field(1), "Lee");
    EXPECT_EQ(line.Field(2), "Birthday");
    EXPECT_EQ(line.Field(3), "12");
    EXPECT_EQ(line.Field(4), "25");
}

TEST(ShortRecordLine, LeavesEveryOtherLineToTheFieldByFieldReader) {
    struct Case {
        std::string text;
        std::size_t available;
    };
    const Case cases[] = {
        {"Ann,Lee,Birthday,12,25,1996", 27},          // no line end yet
        {"Ann,Lee,Birthday,12,25,1996\r\n", 28},      // its line end not read yet
        {std::string(54, 'n') + ",L,B,1,2,3\n", 65},  // longer than the window
        {"Ann,Lee,Birthday,12,25\r\n", 24},           // a field short
        {"\r\n", 2},                                  // blank
        {",Lee,Birthday,12,25,1996\n", 25},           // an empty field, first to last
        {"Ann,,Birthday,12,25,1996\n", 25},
        {"Ann,Lee,,12,25,1996\n", 20},
        {"Ann,Lee,Birthday,,25,1996\n", 26},
        {"Ann,Lee,Birthday,12,,1996\n", 26},
        {"Ann,Lee,Birthday,12,25,\r\n", 25},
        {"Ann,Lee,Birthday,12,25,\n", 24},
        {"Ann,Lee\nBirthday,12,25,1996,x,y\n", 33},  // commas of the next line
    };
    for (const Case& c : cases) {
        Window window(c.text);
        ShortRecordLine line;
        EXPECT_FALSE(SplitShortRecordLine(window.bytes.data(), c.available, line)) << c.text;
    }
}

}  // namespace
