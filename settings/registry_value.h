#pragma once
// How the bytes of a registry value are taken, whatever type they were stored
// with: the programs only ever ask "text" or "32-bit number".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text before the first NUL, or every byte when the value has none (a
// value stored by someone else need not be terminated).
std::string TextOfValue(std::string_view bytes);

// One to four bytes, little-endian, as a 32-bit number; shorter values are
// zero-extended. Nothing for an empty value or one that does not fit.
std::optional<std::uint32_t> DwordOfValue(std::string_view bytes);
