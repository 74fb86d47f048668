/*
 * Writes a plain-text listing of every event. It starts with a count line, then lists all events
 * twice: sorted by date, then sorted by name. Each list has a heading and a 74-dash rule. Every
 * line ends in CRLF. Each column is padded to its longest text over all events, so both lists line
 * up.
 */
#include "event_dump.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "entry_dates.h"

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kColumnGap = "  ";
constexpr std::size_t kRuleLength = 74;
// These name the flag InOrder takes: true for name order, false for date order, as the section
// headings use them.
constexpr bool kByName = true;
constexpr bool kByDate = false;

struct ColumnWidths {
    std::size_t FirstName = 0;
    std::size_t LastName = 0;
    std::size_t Description = 0;
};

ColumnWidths WidestTexts(const EventDatabase& database) {
    ColumnWidths widths;
    for (const Event& event : database.InOrder(kByDate)) {
        widths.FirstName = std::max(widths.FirstName, event.FirstName.size());
        widths.LastName = std::max(widths.LastName, event.LastName.size());
        widths.Description = std::max(widths.Description, event.Description.size());
    }
    return widths;
}

void WritePadded(std::ostream& out, const std::string& text, std::size_t width) {
    // The width is the longest text over the events, so the subtraction stays non-negative as long
    // as both orders hold the same events. With a width of 5, "Ann" gets two spaces and then the
    // two-space gap.
    out << text << std::string(width - text.size(), ' ') << kColumnGap;
}

void WriteEventLine(std::ostream& out, const Event& event, const ColumnWidths& widths) {
    WritePadded(out, event.FirstName, widths.FirstName);
    WritePadded(out, event.LastName, widths.LastName);
    WritePadded(out, event.Description, widths.Description);
    out << MonthName(event.Month) << ' ' << std::to_string(event.Day);
    // An event with a Day of 4 and a Year of 1990 ends with " 4, 1990"; with NoYear the line stops
    // after the day.
    if (event.Year != NoYear) out << ", " << std::to_string(event.Year);
    out << kLineEnd;
}

void WriteSection(std::ostream& out, const EventDatabase& database, bool byName,
                  std::string_view heading, const ColumnWidths& widths) {
    out << heading << kLineEnd << std::string(kRuleLength, '-') << kLineEnd;
    for (const Event& event : database.InOrder(byName))
        WriteEventLine(out, event, widths);
}
}  // namespace

std::ostream& WriteEventDump(const EventDatabase& database, std::ostream& out) {
    // One set of widths for both lists, so their columns match too.
    const ColumnWidths widths = WidestTexts(database);
    // "Events" even for one ("1 Events"): the first line keeps one shape for
    // every count, so whatever reads the count from it needs no second form.
    out << std::to_string(database.Count()) << " Events" << kLineEnd << kLineEnd;
    WriteSection(out, database, kByDate, "Sorted by Date", widths);
    out << kLineEnd;
    WriteSection(out, database, kByName, "Sorted by Name", widths);
    return out;
}
