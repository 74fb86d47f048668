/*
 * Tests the comma list that stores event descriptions: decoding drops empty pieces and repeats,
 * encoding writes each description once with a trailing comma in byte order, and decoding then
 * encoding cleans a stored list.
 */
#include "event_descriptions.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* stored;
    DescriptionSet expected;
};

TEST(EventDescriptions, DecodingSkipsEmptyPiecesAndDuplicates) {
    const DecodeCase cases[] = {
        {",,Birthday,,Party,", {"Birthday", "Party"}},
        {"Birthday,Party,", {"Birthday", "Party"}},
        {"Party,Birthday,Party,", {"Birthday", "Party"}},
        {"Anniversary", {"Anniversary"}},  // no trailing comma
        {"", {}},
        {",,,", {}},
        {" a ,b c,", {" a ", "b c"}},  // spaces are part of a description
    };
    // The third case shows a repeated description kept once, and the last that surrounding spaces
    // are never trimmed.
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeDescriptions(c.stored), c.expected) << "stored: \"" << c.stored << '"';
    }
}

TEST(EventDescriptions, EncodingTerminatesEachInByteOrder) {
    // Byte order puts uppercase 'B' (0x42) before lowercase 'b' (0x62).
    EXPECT_EQ(EncodeDescriptions({"b", "B"}), "B,b,");
    EXPECT_EQ(EncodeDescriptions({"Party", "Birthday", "Anniversary"}),
              "Anniversary,Birthday,Party,");
    EXPECT_EQ(EncodeDescriptions({}), "");
    // Bytes above 127 sort after ASCII, as unsigned bytes do.
    EXPECT_EQ(EncodeDescriptions({"\xe9t\xe9", "z"}), "z,\xe9t\xe9,");
}

TEST(EventDescriptions, AStoredListWritesBackCleaned) {
    EXPECT_EQ(EncodeDescriptions(DecodeDescriptions(",,Birthday,,Party,")), "Birthday,Party,");
}

}  // namespace
