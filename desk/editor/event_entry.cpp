#include "event_entry.h"

#include "calendar.h"
#include "decimal_text.h"

namespace {
constexpr std::string_view kNoFirstName = "Please enter a first name";
constexpr std::string_view kNoLastName = "Please enter a last name";
constexpr std::string_view kNoDescription = "Please enter an event description";
constexpr std::string_view kNoDay = "Please choose a day";
constexpr std::string_view kUnstorableText =
    "Commas and line breaks are not allowed in names or descriptions";
constexpr std::string_view kNotBornYet = "This Person Hasn't Been Born Yet!  No Can Do";

// Text fields keep no more than the events file holds.
std::string_view Cut(std::string_view text) { return text.substr(0, kMaxFieldLength); }

// The year the field holds: NoYear when empty, else its number; nothing when
// it holds no usable year (a negative number, or no number at all).
std::optional<int> YearOf(std::string_view yearText) {
    if (yearText.empty()) return NoYear;
    const auto number = LeadingDecimal(yearText);
    if (!number || *number < 0) return std::nullopt;
    return ClampToInt(*number);
}
}  // namespace

std::variant<Event, std::string_view> ReadEntry(const EntryFields& fields) {
    Event event;
    event.FirstName = Cut(fields.FirstName);
    event.LastName = Cut(fields.LastName);
    event.Description = Cut(fields.Description);
    if (event.FirstName.empty()) return kNoFirstName;
    if (event.LastName.empty()) return kNoLastName;
    if (event.Description.empty()) return kNoDescription;
    if (HoldsFieldBreak(event.FirstName) || HoldsFieldBreak(event.LastName) ||
        HoldsFieldBreak(event.Description)) {
        return kUnstorableText;
    }
    event.Month = fields.Month;
    event.Day = fields.Day;
    if (event.Day < 1) return kNoDay;
    const auto year = YearOf(fields.YearText);
    if (!year) return kInvalidYearText;
    event.Year = *year;
    if (IsInFuture(event.Month, event.Day, event.Year)) return kNotBornYet;
    return event;
}

PendingEntry FindPendingEntry(const EntryFields& fields, const EventDatabase& events) {
    if (fields.FirstName.empty() || fields.LastName.empty() || fields.Description.empty()) {
        return PendingEntry::None;
    }
    const auto year = YearOf(fields.YearText);
    if (!year) return PendingEntry::PendingWithInvalidYear;
    const Event typed{.FirstName = std::string(Cut(fields.FirstName)),
                      .LastName = std::string(Cut(fields.LastName)),
                      .Description = std::string(Cut(fields.Description)),
                      .Month = fields.Month,
                      .Day = fields.Day,
                      .Year = *year};
    return events.IndexOf(typed, false) == -1 ? PendingEntry::Pending : PendingEntry::None;
}
