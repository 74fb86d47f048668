#pragma once
// Where the commas and line feeds of 64 bytes stand, one bit per byte.

#include <cstdint>

struct LineDelimiters {
    std::uint64_t Commas = 0;  // the first byte's bit lowest
    std::uint64_t LineFeeds = 0;
};

// Reads exactly 64 bytes from `bytes`, sixteen at a time where the
// processor can compare that many at once.
LineDelimiters DelimitersOf64(const char* bytes);

// The same, one byte at a time: what DelimitersOf64 must agree with, and
// what it is where there is no such instruction.
LineDelimiters DelimitersOf64OneByOne(const char* bytes);
