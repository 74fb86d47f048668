/*
 * Exercises RegistryKey under a scratch key of the current user. Opening creates missing parents.
 * Writes store REG_SZ with its terminating NUL and REG_DWORD lowest byte first. Reads accept any
 * stored type whose bytes fit, a size limit makes larger values count as missing, and a key that
 * failed to open or was moved from reads nothing. The raw_registry helpers store and load bytes
 * directly, so each check compares the class against what the registry really holds.
 */
#include "registry_key.h"

#include <gtest/gtest.h>

#include <string_view>

#include "raw_registry.h"

namespace {

using namespace std::string_view_literals;

const std::string kScratchKey = "software\\Quillon Tests\\Registry Key";

class RegistryKeyTest : public testing::Test {
protected:
    // Deleting the whole test tree before and after each test gives every test an empty start,
    // even after a run that stopped midway.
    void SetUp() override { DeleteUserKey("software\\Quillon Tests"); }
    void TearDown() override { DeleteUserKey("software\\Quillon Tests"); }
};

TEST_F(RegistryKeyTest, OpeningCreatesTheKeyAndItsMissingParents) {
    ASSERT_FALSE(UserKeyExists("software\\Quillon Tests"));
    const RegistryKey key(kScratchKey);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_TRUE(UserKeyExists(kScratchKey));
}

TEST_F(RegistryKeyTest, WritesStoreTheDocumentedTypesAndSizes) {
    RegistryKey key(kScratchKey);
    ASSERT_TRUE(key.WriteString("Text", "1.0"));
    ASSERT_TRUE(key.WriteDword("Number", 0x01020304));

    const auto text = LoadRawValue(kScratchKey, "Text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, static_cast<DWORD>(REG_SZ));
    // Four bytes: the three characters of "1.0" and one terminating NUL.
    EXPECT_EQ(text->bytes, "1.0\0"sv);
    const auto number = LoadRawValue(kScratchKey, "Number");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->type, static_cast<DWORD>(REG_DWORD));
    // 0x01020304 is stored lowest byte first, so 04 03 02 01.
    EXPECT_EQ(number->bytes, "\x04\x03\x02\x01"sv);

    EXPECT_EQ(key.ReadString("Text"), "1.0");
    EXPECT_EQ(key.ReadDword("Number"), 0x01020304u);
}

TEST_F(RegistryKeyTest, ReadsTakeAnyTypeThatFits) {
    struct Case {
        const char* what;
        DWORD type;
        std::string_view bytes;
        std::optional<std::uint32_t> dword;
    };
    // A DWORD read takes one to four bytes as a little-endian number. "12345\0" is six bytes and
    // the zero run five, so neither fits. An empty value fails too, and 00 01 reads as 256.
    const Case cases[] = {
        {"4-byte binary", REG_BINARY, "\x2a\0\0\0"sv, 42u},
        {"number stored as long text", REG_SZ, "12345\0"sv, std::nullopt},
        {"5-byte binary", REG_BINARY, "\x01\0\0\0\0"sv, std::nullopt},
        {"no bytes", REG_BINARY, ""sv, std::nullopt},
        {"2-byte binary", REG_BINARY, "\x00\x01"sv, 256u},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same value and opens a fresh key before reading it.
        StoreRawValue(kScratchKey, "Value", c.type, c.bytes);
        const RegistryKey key(kScratchKey);
        EXPECT_EQ(key.ReadDword("Value"), c.dword) << c.what;
    }
}

TEST_F(RegistryKeyTest, AValueLargerThanTheLimitCountsAsMissing) {
    StoreRawValue(kScratchKey, "Eight", REG_SZ, "1234567\0"sv);
    StoreRawValue(kScratchKey, "Nine", REG_SZ, "12345678\0"sv);
    const RegistryKey key(kScratchKey);
    // The limit counts bytes including the NUL: eight bytes pass a limit of 8 and nine do not.
    // With the default limit the nine-byte value is read.
    EXPECT_EQ(key.ReadValue("Eight", 8), "1234567\0"sv);
    EXPECT_EQ(key.ReadValue("Nine", 8), std::nullopt);
    EXPECT_EQ(key.ReadValue("Nine"), "12345678\0"sv);
    EXPECT_EQ(key.ReadValue("Missing"), std::nullopt);
}

TEST_F(RegistryKeyTest, TextStoredWithoutItsNulIsReadExactlyAndNoFurther) {
    StoreRawValue(kScratchKey, "Unterminated", REG_SZ, "mine.csv"sv);
    StoreRawValue(kScratchKey, "Binary", REG_BINARY, "abc"sv);
    StoreRawValue(kScratchKey, "Embedded", REG_SZ, "ab\0cd\0"sv);
    const RegistryKey key(kScratchKey);
    // Text stored without its NUL is read up to its last byte, binary bytes are read as text as
    // well, and an embedded NUL ends the text.
    EXPECT_EQ(key.ReadString("Unterminated"), "mine.csv");
    EXPECT_EQ(key.ReadString("Binary"), "abc");
    EXPECT_EQ(key.ReadString("Embedded"), "ab");
}

TEST_F(RegistryKeyTest, AValueOfAnyLengthIsReadWhole) {
    std::string longText;
    // Builds at least 100000 bytes of text; the comparison below shows it comes back whole.
    for (int i = 0; longText.size() < 100000; ++i)
        longText += std::to_string(i) + ';';
    RegistryKey key(kScratchKey);
    ASSERT_TRUE(key.WriteString("Long", longText));
    EXPECT_EQ(key.ReadString("Long"), longText);
}

TEST_F(RegistryKeyTest, AKeyThatCannotBeOpenedReadsNothingAndRefusesWrites) {
    // A null root is no key at all, so opening fails.
    RegistryKey key(kScratchKey, nullptr);
    // Once opening failed, every read yields nullopt and every write reports false.
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.ReadValue("Anything"), std::nullopt);
    EXPECT_EQ(key.ReadDword("Anything"), std::nullopt);
    EXPECT_FALSE(key.WriteString("Anything", "x"));
    EXPECT_FALSE(key.WriteDword("Anything", 1));
}

TEST_F(RegistryKeyTest, MovingHandsTheOpenKeyOver) {
    StoreRawValue(kScratchKey, "Number", REG_DWORD, "\x07\0\0\0"sv);
    RegistryKey first(kScratchKey);
    RegistryKey second(std::move(first));
    // The moved-from key is left closed, so its reads find nothing.
    EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_EQ(first.ReadDword("Number"), std::nullopt);
    EXPECT_EQ(second.ReadDword("Number"), 7u);

    RegistryKey third("software\\Quillon Tests\\Other");
    third = std::move(second);
    EXPECT_EQ(third.ReadDword("Number"), 7u);
    // Move assignment replaces the key at "Other" and takes over the path as well as the open
    // handle.
    EXPECT_EQ(third.KeyPath(), kScratchKey);
}

}  // namespace
