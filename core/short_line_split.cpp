/*
 * Splits a short record line with one 64-byte scan. The first line feed ends the line, the first
 * five commas in front of it bound the first five fields, and the rest, without a trailing CR, is
 * the sixth.
 */
#include "short_line_split.h"

#include <bit>
#include <cstdint>

#include "line_delimiters.h"

namespace {

static_assert(kShortLineWindow == 64, "one bit of a 64-bit word per byte");

// Takes the lowest set bit's position out of `bits`.
std::size_t TakeLowest(std::uint64_t& bits) {
    const auto at = static_cast<std::size_t>(std::countr_zero(bits));
    bits &= bits - 1;
    return at;
}

// Without a call into the library where the processor has no instruction
// to count bits.
bool HasAtLeastFiveBits(std::uint64_t bits) {
    // Clearing the lowest set bit four times leaves a bit only when there were at least five.
    for (int i = 0; i < 4; ++i)
        bits &= bits - 1;
    return bits != 0;
}

}  // namespace

bool SplitShortRecordLine(const char* from, std::size_t available, ShortRecordLine& line) {
    const LineDelimiters found = DelimitersOf64(from);
    std::uint64_t lineFeeds = found.LineFeeds;
    if (available < kShortLineWindow) lineFeeds &= (std::uint64_t{1} << available) - 1;
    if (lineFeeds == 0) return false;
    const auto lineFeed = static_cast<std::size_t>(std::countr_zero(lineFeeds));
    // Only commas in front of the line feed count. In "Ann,Lee,Bday,3,14,1990\n" they stand at 3,
    // 7, 12, 14 and 17 and the line feed at 22, so the year is bytes 18 to 21 and Length is 23.
    std::uint64_t commas = found.Commas & ((std::uint64_t{1} << lineFeed) - 1);
    if (!HasAtLeastFiveBits(commas)) return false;

    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t comma = TakeLowest(commas);
        if (comma == fieldStart) return false;  // an empty field
        line.Fields[i] = {from + fieldStart, comma - fieldStart};
        fieldStart = comma + 1;
    }
    const std::size_t end = lineFeed > 0 && from[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
    if (end <= fieldStart) return false;  // no year
    line.Fields[5] = {from + fieldStart, end - fieldStart};
    line.Length = lineFeed + 1;
    return true;
}
