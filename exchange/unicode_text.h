#pragma once
// UTF-8 as contacts files and calendars hold it, and the few older encodings
// that address books still write, turned into UTF-8. Nothing here guesses:
// bytes that are not valid in their encoding give nothing, or (from UTF-16)
// bytes that are not valid UTF-8 either.

#include <optional>
#include <string>
#include <string_view>

// The code point that starts at `position`, which then moves past it; nothing
// (and `position` unchanged) when the bytes there are not well-formed UTF-8:
// a stray or missing continuation byte, an overlong form, a surrogate, or a
// value above U+10FFFF.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& position);

bool IsValidUtf8(std::string_view text);

// ISO-8859-1: every byte is the code point of its value.
std::string Latin1ToUtf8(std::string_view bytes);

// Windows-1252; nothing when a byte is one of the five that name no character.
std::optional<std::string> Windows1252ToUtf8(std::string_view bytes);

// UTF-16 without its byte-order mark. What is no UTF-16 (an unpaired
// surrogate, a last odd byte) becomes bytes that are no UTF-8 either, so that
// only the text that holds the damage reads as broken, as in a UTF-8 file.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Whether the code point belongs to the character before it on screen: a
// combining mark, a variation selector, a skin-tone modifier, or the
// zero-width joiner (which also draws in the character after it).
bool ExtendsCharacterBefore(char32_t codePoint);
constexpr char32_t kZeroWidthJoiner = 0x200D;
