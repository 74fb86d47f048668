/*
 * Decodes and checks UTF-8 one code point at a time, and turns Latin-1, Windows-1252 and UTF-16
 * bytes into UTF-8. All three converters build their output through one shared encoder,
 * AppendUtf8, which expects a code point up to U+10FFFF that is not a surrogate. Utf16ToUtf8 is
 * the only one that also writes bytes outside that rule, so that broken UTF-16 stays visible in
 * the result. The check for characters that extend the one before them is a separate lookup in a
 * fixed table of inclusive ranges.
 */
#include "unicode_text.h"

#include <array>

namespace {
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
// Marks the gaps in the table below; no slot there maps to U+0000, so 0 cannot be mistaken for a
// real character.
constexpr char32_t kNoCharacter = 0;
// A byte that never occurs in UTF-8.
constexpr char kNoUtf8Byte = '\xFF';

bool IsSurrogate(char32_t c) { return c >= kFirstSurrogate && c <= kLastSurrogate; }

// Windows-1252 at 0x80..0x9F; kNoCharacter where the code page defines none.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC,       kNoCharacter, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kNoCharacter, 0x017D, kNoCharacter,
    kNoCharacter, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kNoCharacter, 0x017E, 0x0178};
}  // namespace

// The lead byte fixes the length and gives the first payload bits; each continuation byte adds six
// more. For example, E2 82 AC gives 2, then 0x82, then 0x20AC.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& position) {
    if (position >= utf8.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(utf8[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;  // below this the form is overlong
    // C0 and C1 are left out because they could only encode values below 0x80, which are always
    // overlong; F5 and above are left out because they start above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Comparing the bytes that remain, rather than adding to position, cannot overflow, since
    // position is already below the size.
    if (utf8.size() - position < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[position + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // E0 80 80 passes the lead and continuation tests but gives 0, which is below 0x800. F4 90 80
    // 80 gives a value above U+10FFFF.
    if (value < smallest || value > kMaxCodePoint || IsSurrogate(value)) return std::nullopt;
    // Position moves only on success, so a failing call leaves it where the caller can see the bad
    // byte.
    position += length;
    return value;
}

// Each step either consumes at least one byte or returns false, so the loop ends; empty text is
// valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        if (!NextCodePoint(text, position)) return false;
    }
    return true;
}

namespace {
// Appends the UTF-8 form of a code point up to U+10FFFF that is no surrogate.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // For U+1F600 this gives F0 9F 98 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The cast matters where char is signed: 0xE9 would otherwise become a negative value and then
    // a huge char32_t. Here it becomes C3 A9.
    for (const char byte : bytes)
        AppendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

std::optional<std::string> Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        char32_t c = value;
        // Only 0x80..0x9F differ from Latin-1; every other byte is its own code point.
        if (value >= 0x80 && value <= 0x9F) {
            c = kWindows1252High[value - 0x80];
            if (c == kNoCharacter) return std::nullopt;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size());
    // An odd last byte is left out of the pairs and marked after the loop.
    const std::size_t whole = bytes.size() - bytes.size() % 2;
    for (std::size_t i = 0; i < whole; i += 2) {
        const char32_t c = unitAt(i);
        if (!IsSurrogate(c)) {
            AppendUtf8(out, c);
            continue;
        }
        // A pair needs a high surrogate (below DC00) followed by a low one. A low surrogate first,
        // or a high one at the end, gets 0, which fails the range test below.
        const char32_t low = c < kFirstLowSurrogate && i + 2 < whole ? unitAt(i + 2) : 0;
        if (low >= kFirstLowSurrogate && low <= kLastSurrogate) {
            // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((c - kFirstSurrogate) << 10) + (low - kFirstLowSurrogate));
            // This skips the low unit; the loop then adds the usual 2.
            i += 2;
            continue;
        }
        // The surrogate's three-byte form, which UTF-8 forbids.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    if (whole < bytes.size()) out += kNoUtf8Byte;
    return out;
}

bool ExtendsCharacterBefore(char32_t c) {
    struct Range {
        char32_t First, Last;
    };
    // The combining marks of the scripts names are written in, and what
    // joins or alters an emoji.
    static constexpr Range kExtending[] = {
        {0x0300, 0x036F},  {0x0483, 0x0489}, {0x0591, 0x05BD},   {0x05BF, 0x05BF},
        {0x05C1, 0x05C2},  {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A},
        {0x064B, 0x065F},  {0x0670, 0x0670}, {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
        {0x0900, 0x0903},  {0x093A, 0x093C}, {0x093E, 0x094F},   {0x0951, 0x0957},
        {0x0E31, 0x0E31},  {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},
        {0x1DC0, 0x1DFF},  {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x3099, 0x309A},
        {0xFE00, 0xFE0F},  {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
        {0xE0100, 0xE01EF}};
    // The ranges are inclusive and any match answers, so their order does not matter.
    for (const Range& range : kExtending) {
        if (c >= range.First && c <= range.Last) return true;
    }
    return false;
}
