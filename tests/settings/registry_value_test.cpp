#include "registry_value.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

TEST(RegistryValue, TextEndsAtTheFirstNulOrAtTheLastByte) {
    EXPECT_EQ(TextOfValue("mine.csv\0"sv), "mine.csv");
    // Stored without its NUL, and followed in memory by bytes that are not its own.
    EXPECT_EQ(TextOfValue("mine.csvGARBAGE"sv.substr(0, 8)), "mine.csv");
    EXPECT_EQ(TextOfValue("ab\0cd\0"sv), "ab");
    EXPECT_EQ(TextOfValue("\0"sv), "");
    EXPECT_EQ(TextOfValue(""sv), "");
}

TEST(RegistryValue, OneToFourBytesAreALittleEndianNumber) {
    struct Case {
        std::string_view bytes;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"\x2a\0\0\0"sv, 42u},
        {"\x01\x02\x03\x04"sv, 0x04030201u},
        {"\xff\xff\xff\xff"sv, 0xffffffffu},
        {"\x2a"sv, 42u},  // shorter values are zero-extended, never garbage-filled
        {"\x00\x01"sv, 256u},
        {""sv, std::nullopt},
        {"12345\0"sv, std::nullopt},  // a number stored as text does not fit
        {"\0\0\0\0\0"sv, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DwordOfValue(c.bytes), c.expected) << "size " << c.bytes.size();
    }
}

}  // namespace
