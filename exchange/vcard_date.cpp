#include "vcard_date.h"

#include <array>

#include "calendar.h"
#include "vcard_lines.h"

namespace {
constexpr std::array<int, 12> kMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;

// The number of exactly `count` digits at `position`, which then moves past them.
std::optional<int> TakeDigits(std::string_view text, std::size_t& position, std::size_t count) {
    if (text.size() - position < count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[position + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    position += count;
    return value;
}

bool Skip(std::string_view text, std::size_t& position, char c) {
    if (position < text.size() && text[position] == c) {
        ++position;
        return true;
    }
    return false;
}

bool IsRealDay(const VCardDate& date) {
    if (date.Month < 1 || date.Month > 12 || date.Day < 1) return false;
    int length = kMonthLengths[static_cast<std::size_t>(date.Month - 1)];
    if (date.Month == kFebruary && date.Year && !IsLeapYear(*date.Year)) --length;
    return date.Day <= length;
}

// "MMDD" or "MM-DD" at `position`; the separator is used the way the year
// used it (or not at all after "--").
std::optional<VCardDate> TakeMonthAndDay(std::string_view text, std::size_t& position,
                                         std::optional<bool> dashed) {
    VCardDate date;
    const auto month = TakeDigits(text, position, 2);
    if (!month) return std::nullopt;
    const bool dash = Skip(text, position, '-');
    if (dashed && dash != *dashed) return std::nullopt;
    const auto day = TakeDigits(text, position, 2);
    if (!day) return std::nullopt;
    date.Month = *month;
    date.Day = *day;
    return date;
}
}  // namespace

std::optional<VCardDate> ParseVCardDate(std::string_view text) {
    text = TrimSpaces(text);
    std::size_t position = 0;
    std::optional<VCardDate> date;
    if (text.substr(0, 2) == "--") {
        position = 2;
        date = TakeMonthAndDay(text, position, std::nullopt);
    } else {
        const auto year = TakeDigits(text, position, 4);
        if (!year) return std::nullopt;
        const bool dashed = Skip(text, position, '-');
        date = TakeMonthAndDay(text, position, dashed);
        if (date) date->Year = *year;
    }
    if (!date || !IsRealDay(*date)) return std::nullopt;
    // A time of day may follow; the date part alone says which day it is.
    if (position < text.size() && text[position] != 'T' && text[position] != 't') {
        return std::nullopt;
    }
    return date;
}
