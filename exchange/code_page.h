#pragma once
// Events hold their names in the user's ANSI code page, as every text of the
// program is; contacts files and calendars are UTF-8. Converting between the
// two is Windows' business (its code pages): the import and the export are
// handed a conversion, which tests replace by one of their own.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

struct CodePageText {
    std::string Text;
    // False when a character has no exact counterpart in the code page; it
    // then shows as "?" in Text. Nothing is guessed: "Ż" never becomes "Z".
    bool Exact = true;
};

struct CodePage {
    // Bytes that are not UTF-8 convert too: as "?", and not exactly.
    std::function<CodePageText(std::string_view utf8)> FromUtf8;
    std::function<std::string(std::string_view text)> ToUtf8;
};

// Every ANSI code page keeps ASCII as it is, as UTF-8 does: text of ASCII
// alone is the same in both, and needs no conversion.
inline bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
