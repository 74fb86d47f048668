/*
 * Builds what the event list shows: the tab stops that place its columns, each row's tab-separated
 * text, texts shortened with "..." to fit their column, and the count title. FitsUnmeasured and
 * FitsByAdvances only prove that a text fits without measuring it. ShortenToWidth measures each
 * candidate through the caller's TextWidth.
 */
#include "event_list_rows.h"

#include <algorithm>

#include "calendar.h"
#include "entry_dates.h"

namespace {
constexpr std::string_view kEllipsis = "...";
}  // namespace

std::array<int, 5> ListTabStops(int dialogBaseUnit) {
    // With a base unit of 6 the stops are 45, 90, 153, 180 and 189 dialog units.
    const double u = dialogBaseUnit;
    std::array<int, 5> stops{};
    stops[0] = static_cast<int>(7.5 * u);
    stops[1] = static_cast<int>(7.5 * u + stops[0]);
    stops[2] = static_cast<int>(10.5 * u + stops[1]);
    stops[3] = static_cast<int>(4.5 * u + stops[2]);
    stops[4] = static_cast<int>(1.5 * u + stops[3]);
    return stops;
}

std::optional<std::string> ShortenToWidth(std::string_view text, int maxWidth,
                                          const TextWidth& width) {
    const auto whole = width(text);
    if (!whole) return std::nullopt;
    if (*whole <= maxWidth) return std::string(text);
    // The test in keep-- > 0 runs before the decrement, so the first candidate drops one character
    // and the last is "..." alone.
    for (std::size_t keep = text.size(); keep-- > 0;) {
        std::string candidate = std::string(text.substr(0, keep)) + std::string(kEllipsis);
        const auto candidateWidth = width(candidate);
        if (!candidateWidth) return std::nullopt;
        if (*candidateWidth <= maxWidth) return candidate;
    }
    return std::string(kEllipsis);
}

bool FitsUnmeasured(std::size_t length, int widestCharacter, int overhang, int maxWidth) {
    // A zero or negative widest character gives no bound, so such a text is always left to be
    // measured.
    if (widestCharacter <= 0 || overhang < 0) return false;  // a font that says nothing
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
        // Example: "abc" at 7 pixels each with an overhang of 2 gives a bound of 2 + 3 × 8 = 26.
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
    // A row without a year ends at its day, with no trailing comma.
    if (year != NoYear) row.append(",\t").append(std::to_string(year));
    return row;
}

std::string EventCountTitle(int count) {
    return std::to_string(count) + (count == 1 ? " Event" : " Events");
}

std::optional<int> RowAfterDelete(int deletedRow, int rowsLeft) {
    if (rowsLeft <= 0) return std::nullopt;
    // A negative deletedRow clamps to row 0.
    return std::clamp(deletedRow, 0, rowsLeft - 1);
}
