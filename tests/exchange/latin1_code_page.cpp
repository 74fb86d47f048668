/*
 * Converts UTF-8 to ISO-8859-1 for the export tests. Each broken byte, and each code point above
 * U+00FF, becomes '?' and marks the result inexact. Latin1ToUtf8 converts the other way.
 */
#include "latin1_code_page.h"

#include "unicode_text.h"

namespace {
constexpr char32_t kLastLatin1 = 0xFF;

CodePageText FromUtf8(std::string_view utf8) {
    CodePageText converted;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const auto c = NextCodePoint(utf8, position);
        if (!c) ++position;  // a broken byte
        if (!c || *c > kLastLatin1) {
            converted.Text += '?';
            converted.Exact = false;
        } else {
            converted.Text += static_cast<char>(*c);
        }
    }
    return converted;
}
}  // namespace

CodePage Latin1CodePage() { return {FromUtf8, Latin1ToUtf8}; }
