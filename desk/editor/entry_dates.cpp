/*
 * Holds the entry area's date rules, built on a fixed table of month lengths in which only
 * February varies with the year. DayBoxYear and MonthLength feed ChooseDayBox while the year is
 * still being typed, and MissingDateText uses the completed year when the entry is saved.
 */
#include "entry_dates.h"

#include <algorithm>
#include <array>

#include "calendar.h"
#include "decimal_text.h"

namespace {
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr std::size_t kYearDigitsRead = 4;
constexpr int kLeapDay = 29;

// `yearText` as the day box reads it: its first four characters.
std::optional<int> DayBoxYear(std::string_view yearText) {
    if (yearText.empty()) return NoYear;
    // Only the first four characters count, so "19961" reads as 1996. A text without a leading
    // number gives nothing, which MonthLength treats as a February of 29 days.
    const auto year = LeadingDecimal(yearText.substr(0, kYearDigitsRead));
    if (!year) return std::nullopt;
    return ClampToInt(*year);
}

// The month's length in `year`; February has 29 days without a year, and in
// a year the text does not give (no number at all).
int MonthLength(int month, std::optional<int> year) {
    if (month < 1 || month > 12) return 0;
    const int length = kMonthLengths[static_cast<std::size_t>(month - 1)];
    if (month != kFebruary) return length;
    if (!year || *year == NoYear || IsLeapYear(*year)) return kLeapDay;
    return length;
}

// The most days the month has in any year.
int LongestMonthLength(int month) { return MonthLength(month, NoYear); }
}  // namespace

std::string MonthName(int month) {
    if (month < 1 || month > 12) return "BAD DATA";
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

// Example: April, with the 31st chosen after March and no stored day, gives length 30 and keepable
// 30, so the 31st becomes the 30th. February with year text "199" and the 29th chosen gives length
// 28, but keepable is 29, so the 29th is kept and 29 days are offered.
DayBoxChoice ChooseDayBox(int month, std::string_view yearText, int chosenDay, int storedDay) {
    const int length = MonthLength(month, DayBoxYear(yearText));
    if (length == 0) return {0, 0};
    const int keepable = std::max(LongestMonthLength(month), storedDay);
    const int kept = chosenDay > keepable ? std::max(length, storedDay) : std::max(chosenDay, 0);
    return {std::max({length, kept, storedDay}), kept};
}

int StoredDayInMonth(const Event* edited, int month) {
    return edited && edited->Month == month ? edited->Day : 0;
}

std::optional<std::string> MissingDateText(const Event& event, const Event* edited) {
    if (edited && edited->Month == event.Month && edited->Day == event.Day &&
        edited->Year == event.Year) {
        return std::nullopt;
    }
    // The year here is the event's own, so NoYear still allows 29 February. February 29 in 1997
    // meets 28 days and is named.
    if (event.Day <= MonthLength(event.Month, event.Year)) return std::nullopt;
    std::string text = "There is no " + MonthName(event.Month) + " " + std::to_string(event.Day);
    if (event.Year != NoYear) text += " in " + std::to_string(event.Year);
    return text;
}
