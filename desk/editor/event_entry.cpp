/*
 * Holds the editor's Windows-free rules: the list row layout and text shortening, the day box and
 * date checks, turning the entry fields into an Event, and the status line colour. Each function
 * computes from its arguments alone. Measuring text is left to the caller through the TextWidth
 * and CharacterAdvances parameters, and stored events are read only through
 * EventDatabase::IndexOf.
 */
#include "event_entry.h"

#include <algorithm>
#include <array>
#include <climits>

#include "calendar.h"
#include "decimal_text.h"

namespace {
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr std::size_t kYearDigitsRead = 4;
constexpr std::string_view kEllipsis = "...";

constexpr std::string_view kNoFirstName = "Please enter a first name";
constexpr std::string_view kNoLastName = "Please enter a last name";
constexpr std::string_view kNoDescription = "Please enter an event description";
constexpr std::string_view kNoDay = "Please choose a day";
constexpr std::string_view kUnstorableText =
    "Commas and line breaks are not allowed in names or descriptions";
constexpr std::string_view kNotBornYet = "This Person Hasn't Been Born Yet!  No Can Do";

// Cutting comes before any check, so a comma or line break past the 255th character is dropped,
// not refused.
std::string_view Cut(std::string_view text) { return text.substr(0, kMaxEntryLength); }

// The events file separates fields by commas and records by lines, so such a
// text would shift the fields of its record when read back.
bool IsStorable(std::string_view text) {
    return text.find_first_of(",\r\n") == std::string_view::npos;
}

// Saturates rather than wraps: a number beyond int's range becomes INT_MAX or INT_MIN.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The year the field holds: NoYear when empty, else its number; nothing when
// it holds no usable year (a negative number, or no number at all).
std::optional<int> YearOf(std::string_view yearText) {
    if (yearText.empty()) return NoYear;
    // Unlike DayBoxYear, this reads the whole text, not just its first four characters.
    const auto number = LeadingDecimal(yearText);
    if (!number || *number < 0) return std::nullopt;
    return ClampToInt(*number);
}
}  // namespace

// Each stop adds its column's width to the stop before it. With a base unit of 8 the stops are 60,
// 120, 204, 240 and 252. Each stop is truncated after the previous stop's truncated value is
// added.
std::array<int, 5> ListTabStops(int dialogBaseUnit) {
    const double u = dialogBaseUnit;
    std::array<int, 5> stops{};
    stops[0] = static_cast<int>(7.5 * u);
    stops[1] = static_cast<int>(7.5 * u + stops[0]);
    stops[2] = static_cast<int>(10.5 * u + stops[1]);
    stops[3] = static_cast<int>(4.5 * u + stops[2]);
    stops[4] = static_cast<int>(1.5 * u + stops[3]);
    return stops;
}

std::string MonthName(int month) {
    if (month < 1 || month > 12) return "BAD DATA";
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::optional<std::string> ShortenToWidth(std::string_view text, int maxWidth,
                                          const TextWidth& width) {
    const auto whole = width(text);
    if (!whole) return std::nullopt;
    if (*whole <= maxWidth) return std::string(text);
    // Tries prefixes from one character shorter than the text down to none, so the first fit is
    // the longest. Each try is measured, so a long text costs one measurement per character
    // dropped.
    for (std::size_t keep = text.size(); keep-- > 0;) {
        std::string candidate = std::string(text.substr(0, keep)) + std::string(kEllipsis);
        const auto candidateWidth = width(candidate);
        if (!candidateWidth) return std::nullopt;
        if (*candidateWidth <= maxWidth) return candidate;
    }
    // This is reached when not even "..." alone fits, or when an empty text does not fit. "..." is
    // returned even then, whatever its width.
    return std::string(kEllipsis);
}

bool FitsUnmeasured(std::size_t length, int widestCharacter, int overhang, int maxWidth) {
    if (widestCharacter <= 0 || overhang < 0) return false;  // a font that says nothing
    // Example: 10 characters, a widest character of 12 pixels and an overhang of 1 give a bound of
    // 121. That fits a maxWidth of 121 but not 120.
    const long long bound =
        static_cast<long long>(length) * widestCharacter + static_cast<long long>(overhang);
    return bound <= maxWidth;
}

bool FitsByAdvances(std::string_view text, const CharacterAdvances& advances, int overhang,
                    int maxWidth) {
    if (overhang < 0) return false;
    long long bound = overhang;
    for (const char c : text) {
        const int advance = advances[static_cast<unsigned char>(c)];
        if (advance < 0) return false;
        // The extra pixel per character is the rounding margin. Stopping as soon as the bound
        // passes maxWidth saves scanning the rest of a long text.
        bound += static_cast<long long>(advance) + 1;
        if (bound > maxWidth) return false;
    }
    return bound <= maxWidth;
}

std::string EventRowText(std::string_view firstName, std::string_view lastName,
                         std::string_view description, int month, int day, int year) {
    std::string row;
    row.append(firstName).append("\t").append(lastName).append("\t").append(description);
    row.append("\t").append(MonthName(month)).append("\t").append(std::to_string(day));
    // The comma sits before the year's tab, as in "Ann\tLee\tBirthday\tMarch\t5,\t1990". Without a
    // year the row ends at the day.
    if (year != NoYear) row.append(",\t").append(std::to_string(year));
    return row;
}

std::string EventCountTitle(int count) {
    // Only exactly 1 is singular, so 0 gives "0 Events".
    return std::to_string(count) + (count == 1 ? " Event" : " Events");
}

namespace {
constexpr int kLeapDay = 29;

// `yearText` as the day box reads it: its first four characters.
std::optional<int> DayBoxYear(std::string_view yearText) {
    if (yearText.empty()) return NoYear;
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
    if (event.Day <= MonthLength(event.Month, event.Year)) return std::nullopt;
    std::string text = "There is no " + MonthName(event.Month) + " " + std::to_string(event.Day);
    if (event.Year != NoYear) text += " in " + std::to_string(event.Year);
    return text;
}

std::variant<Event, std::string_view> ReadEntry(const EntryFields& fields) {
    Event event;
    event.FirstName = Cut(fields.FirstName);
    event.LastName = Cut(fields.LastName);
    event.Description = Cut(fields.Description);
    // The checks run in a fixed order and only the first failure is returned, so an entry missing
    // both names reports only the first name.
    if (event.FirstName.empty()) return kNoFirstName;
    if (event.LastName.empty()) return kNoLastName;
    if (event.Description.empty()) return kNoDescription;
    if (!IsStorable(event.FirstName) || !IsStorable(event.LastName) ||
        !IsStorable(event.Description)) {
        return kUnstorableText;
    }
    event.Month = fields.Month;
    event.Day = fields.Day;
    // The month is taken as given, without a check. A day below 1 means none was chosen.
    if (event.Day < 1) return kNoDay;
    const auto year = YearOf(fields.YearText);
    if (!year) return kInvalidYearText;
    event.Year = *year;
    // The future check comes last, once the year is known.
    if (IsInFuture(event.Month, event.Day, event.Year)) return kNotBornYet;
    return event;
}

std::optional<int> RowAfterDelete(int deletedRow, int rowsLeft) {
    if (rowsLeft <= 0) return std::nullopt;
    // Example: deleting row 4 of five leaves four rows, and 4 clamps to 3, the new last row.
    // Deleting row 1 keeps row 1, which now holds the next event.
    return std::clamp(deletedRow, 0, rowsLeft - 1);
}

PendingEntry FindPendingEntry(const EntryFields& fields, const EventDatabase& events) {
    // Emptiness is judged on the uncut texts. Neither IsStorable nor the date is checked, so an
    // entry that ReadEntry would refuse still counts as pending.
    if (fields.FirstName.empty() || fields.LastName.empty() || fields.Description.empty()) {
        return PendingEntry::None;
    }
    const auto year = YearOf(fields.YearText);
    // An unusable year is reported before the database is consulted.
    if (!year) return PendingEntry::PendingWithInvalidYear;
    const Event typed{std::string(Cut(fields.LastName)),
                      std::string(Cut(fields.FirstName)),
                      std::string(Cut(fields.Description)),
                      fields.Month,
                      fields.Day,
                      *year};
    // The texts are cut as ReadEntry cuts them, so the search looks for what a save would store.
    return events.IndexOf(typed, false) == -1 ? PendingEntry::Pending : PendingEntry::None;
}

StatusColour StatusLineColour(bool errorShown, bool editingOrUpdating, bool yearHintShown) {
    // The order sets the priority: an error outranks editing or updating, which outranks the year
    // hint; green is the plain state.
    if (errorShown) return {255, 0, 0};
    if (editingOrUpdating) return {0, 255, 255};
    if (yearHintShown) return {255, 255, 0};
    return {0, 255, 0};
}
