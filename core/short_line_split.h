#pragma once
// Splits the commonest line of an events file, a record of six fields short
// enough to look at whole, in a few steps: where its commas and its line end
// stand is found for 64 bytes at once. Any other line is left to the reader
// that walks a record field by field.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line_delimiters.h"

// Bytes the split may look at from a line's start, whatever the line's
// length: the buffer holding the line must have this many readable bytes
// from there on, of which only those in front of `available` count.
inline constexpr std::size_t kShortLineWindow = 64;

// Where the six fields of a split line stand, as small numbers rather than
// views: the reader makes its views from them in its registers. A view
// written in two halves and read back whole would stall the processor at
// every line.
struct ShortRecordLine {
    const char* From;                     // the line's start
    std::array<std::uint8_t, 6> Starts;   // of each field, counted from From
    std::array<std::uint8_t, 6> Lengths;  // the year's without a CR
    std::size_t Length;                   // of the line, with its LF or CR LF

    std::string_view Field(std::size_t i) const { return {From + Starts[i], Lengths[i]}; }
};

namespace short_line_split {

static_assert(kShortLineWindow == 64, "one bit of a 64-bit word per byte");

// Takes the lowest set bit's position out of `bits`.
inline std::size_t TakeLowest(std::uint64_t& bits) {
    const auto at = static_cast<std::size_t>(std::countr_zero(bits));
    bits &= bits - 1;
    return at;
}

// Without a call into the library where the processor has no instruction
// to count bits.
inline bool HasAtLeastFiveBits(std::uint64_t bits) {
    for (int i = 0; i < 4; ++i)
        bits &= bits - 1;
    return bits != 0;
}

}  // namespace short_line_split

// True when `from` starts a line of fewer than kShortLineWindow bytes, its
// line feed among the first `available` bytes, with at least five commas
// and six fields that are not empty; the sixth runs from the fifth comma to
// the line end. Such a line has no field longer than kMaxFieldLength.
// Defined here, so that it becomes part of the reader's loop.
inline bool SplitShortRecordLine(const char* from, std::size_t available, ShortRecordLine& line) {
    const LineDelimiters found = DelimitersOf64(from);
    std::uint64_t lineFeeds = found.LineFeeds;
    if (available < kShortLineWindow) lineFeeds &= (std::uint64_t{1} << available) - 1;
    if (lineFeeds == 0) return false;
    const auto lineFeed = static_cast<std::size_t>(std::countr_zero(lineFeeds));
    std::uint64_t commas = found.Commas & ((std::uint64_t{1} << lineFeed) - 1);
    if (!short_line_split::HasAtLeastFiveBits(commas)) return false;

    line.From = from;
    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t comma = short_line_split::TakeLowest(commas);
        if (comma == fieldStart) return false;  // an empty field
        line.Starts[i] = static_cast<std::uint8_t>(fieldStart);
        line.Lengths[i] = static_cast<std::uint8_t>(comma - fieldStart);
        fieldStart = comma + 1;
    }
    const std::size_t end = lineFeed > 0 && from[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
    if (end <= fieldStart) return false;  // no year
    line.Starts[5] = static_cast<std::uint8_t>(fieldStart);
    line.Lengths[5] = static_cast<std::uint8_t>(end - fieldStart);
    line.Length = lineFeed + 1;
    return true;
}
