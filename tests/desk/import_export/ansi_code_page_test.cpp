// The user's code page as Windows converts to and from it, in a Wine prefix
// whose code page is Windows-1252: what it holds converts exactly, and what
// it lacks is never replaced by a look-alike.
#include "ansi_code_page.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiCodePage, ConvertsExactlyOrSaysItCouldNot) {
    ASSERT_EQ(GetACP(), 1252u) << "the cases are those of Windows-1252";
    const CodePage codePage = AnsiCodePage();
    struct Case {
        std::string_view Name;
        std::string Utf8;
        std::string Text;
        bool Exact;
    };
    const Case cases[] = {
        {"empty", "", "", true},
        {"ASCII", "Ann Lee", "Ann Lee", true},
        {"Latin-1 letters", "J\xC3\xB6rg M\xC3\xBCller", "J\xF6rg M\xFCller", true},
        {"the euro sign and curly quotes", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D",
         "\x80 \x93x\x94", true},
        {"a NUL byte", std::string("a\0b", 3), std::string("a\0b", 3), true},
        {"Z with a dot, no Z",
         "Zo\xC3\xAB \xC5\xBB"
         "ak",
         "Zo\xEB ?ak", false},
        {"Polish l, no l",
         "\xC5\x81"
         "ukasz",
         "?ukasz", false},
        {"Greek", "\xCE\x91\xCE\xBD\xCE\xBD\xCE\xB1", "????", false},
        {"broken UTF-8", "Zo\xEB", "Zo?", false},
    };
    for (const Case& c : cases) {
        const CodePageText converted = codePage.FromUtf8(c.Utf8);
        EXPECT_EQ(converted.Exact, c.Exact) << c.Name;
        EXPECT_EQ(converted.Text, c.Text) << c.Name;
    }
    // One character in two UTF-16 units; how many "?" stand for it is the
    // system's affair.
    EXPECT_FALSE(codePage.FromUtf8("\xF0\x9F\x8E\x82").Exact);
}

TEST(AnsiCodePage, EveryCharacterOfTheCodePageGoesToUtf8AndBack) {
    const CodePage codePage = AnsiCodePage();
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            continue;  // no character in Windows-1252
        }
        const std::string text(1, static_cast<char>(byte));
        const CodePageText back = codePage.FromUtf8(codePage.ToUtf8(text));
        EXPECT_TRUE(back.Exact) << byte;
        EXPECT_EQ(back.Text, text) << byte;
    }
    EXPECT_EQ(codePage.ToUtf8("J\xF6rg \x80"), "J\xC3\xB6rg \xE2\x82\xAC");
}

}  // namespace
