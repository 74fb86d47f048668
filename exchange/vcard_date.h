#pragma once
// The dates of birthdays and anniversaries as contacts files write them:
//   19700307  1970-03-07  1970-03-07T00:00:00Z  19700307T000000
//   --0307  --03-07  (no year)
// A time after the date is ignored: the day as written is the day meant,
// whatever zone the time names.

#include <optional>
#include <string_view>

struct VCardDate {
    std::optional<int> Year;  // nothing when the contact gives none
    int Month = 0;            // 1..12
    int Day = 0;  // 1..the month's length; 29 February only in leap years or without a year

    friend bool operator==(const VCardDate&, const VCardDate&) = default;
};

// The date, or nothing when the text is no date of these forms or names a
// day that no calendar has (31 February, 29 February 1970, month 13).
std::optional<VCardDate> ParseVCardDate(std::string_view text);
