/*
 * Reads the number a typed field starts with: spaces, then an optional sign, then digits, so "
 * -12x" gives -12.
 */
#include "decimal_text.h"

#include <algorithm>
#include <climits>
#include <limits>

std::optional<long long> LeadingDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // Below kLimit, magnitude * 10 + 9 cannot overflow; once it is reached, further digits are
    // skipped.
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 9;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude < kLimit) magnitude = magnitude * 10 + (text[i] - '0');
    }
    return negative ? -magnitude : magnitude;
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
