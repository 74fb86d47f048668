#pragma once
// Splits the commonest line of an events file, a record of six fields short
// enough to look at whole, in a few steps: where its commas and its line end
// stand is found for 64 bytes at once. Any other line is left to the reader
// that walks a record field by field.

#include <array>
#include <cstddef>
#include <string_view>

// Bytes the split may look at from a line's start, whatever the line's
// length: the buffer holding the line must have this many readable bytes
// from there on, of which only those in front of `available` count.
inline constexpr std::size_t kShortLineWindow = 64;

struct ShortRecordLine {
    std::array<std::string_view, 6> Fields;  // the year without a CR
    std::size_t Length = 0;                  // of the line, with its LF or CR LF
};

// True when `from` starts a line of fewer than kShortLineWindow bytes, its
// line feed among the first `available` bytes, with at least five commas
// and six fields that are not empty; the sixth runs from the fifth comma to
// the line end. Such a line has no field longer than kMaxFieldLength.
bool SplitShortRecordLine(const char* from, std::size_t available, ShortRecordLine& line);
