#pragma once
// The events editor's decisions, without Windows: what a row of the list
// shows, which days a month offers, whether the typed entry makes an event,
// and the status line's colour.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "event.h"
#include "event_database.h"

// Tab stops of the list, in dialog units, from the system's horizontal
// dialog base unit: the columns fall under the labels above the list.
std::array<int, 5> ListTabStops(int dialogBaseUnit);

// "January" .. "December"; "BAD DATA" for any other month.
std::string MonthName(int month);

// Width of a text in pixels, or nothing when it cannot be measured.
using TextWidth = std::function<std::optional<int>(std::string_view)>;

// `text` when it fits `maxWidth`; else its longest shorter prefix that fits
// with "..." appended. Nothing when a measurement failed.
std::optional<std::string> ShortenToWidth(std::string_view text, int maxWidth,
                                          const TextWidth& width);

// Whether a text of `length` characters surely fits `maxWidth` without
// being measured: its width is at most `length` times the font's widest
// character plus the font's overhang (a synthesised bold or italic adds it
// once). Not surely is not "does not": such a text is measured.
bool FitsUnmeasured(std::size_t length, int widestCharacter, int overhang, int maxWidth);

// The advance width of each byte's character in a font of a single-byte code
// page; a negative advance is not known.
using CharacterAdvances = std::array<int, 256>;

// Whether `text` surely fits `maxWidth` without being measured, by the
// advances of its own characters: a text is as wide as their sum plus the
// font's overhang; a pixel per character more covers any rounding of the
// advances. A character of unknown advance makes it "not surely".
bool FitsByAdvances(std::string_view text, const CharacterAdvances& advances, int overhang,
                    int maxWidth);

// Pixel widths of the row's three text columns.
inline constexpr int kNameColumnWidth = 108;
inline constexpr int kDescriptionColumnWidth = 150;

// One row: first name, last name, description, month name and day, separated
// by tabs, then ",\t" and the year when there is one. The texts are taken as
// given (already shortened).
std::string EventRowText(std::string_view firstName, std::string_view lastName,
                         std::string_view description, int month, int day, int year);

// The rows an empty database shows.
inline constexpr std::array<const char*, 4> kEmptyDatabaseRows = {"", "", "",
                                                                  "\tNo Events in Database"};

// "1 Event", "2 Events", "0 Events".
std::string EventCountTitle(int count);

// What the day box offers for `month` (1..12) and the year field's text as
// typed so far, and which day it keeps chosen.
//
// The day the user chose is kept while the month has it in any year: the
// year may still be on its way ("1", "19" and "199" are no leap years, "1996"
// is), and a completed year that lacks the day is refused on saving, by name
// (MissingDateText), rather than the day changed unseen. Only a day the month
// never has (the 31st, when April is chosen after March) becomes the month's
// last day. February without a year offers 29 days, since a leap-day birthday
// whose year is unknown is still a yearly event.
//
// `storedDay` is the day of the event being edited while its month is chosen
// (StoredDayInMonth), else 0. The events file may hold a day past its month's
// end (31 April); it is offered too, so that an update that leaves the date
// alone keeps it.
struct DayBoxChoice {
    int DaysOffered;
    int DayKept;  // 0: none chosen
    friend bool operator==(const DayBoxChoice&, const DayBoxChoice&) = default;
};
DayBoxChoice ChooseDayBox(int month, std::string_view yearText, int chosenDay, int storedDay);

// The day of the event being edited when `month` is its month; else 0.
int StoredDayInMonth(const Event* edited, int month);

// A date the calendar lacks (29 February of a common year, 31 April), named
// for the user: "There is no February 29 in 1997". Nothing when the date
// exists, or when it is the date of the event being edited, which the user
// left as the events file holds it.
std::optional<std::string> MissingDateText(const Event& event, const Event* edited);

// What the entry area holds.
struct EntryFields {
    std::string FirstName;
    std::string LastName;
    std::string Description;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31; 0 when no day is chosen
    std::string YearText;
};

// Text fields keep at most this many characters.
inline constexpr std::size_t kMaxEntryLength = 255;

// The event the fields describe, or the text of the first problem.
std::variant<Event, std::string_view> ReadEntry(const EntryFields& fields);

// The text ReadEntry gives for a negative year; leaving the entry area with
// such a year points it out too.
inline constexpr std::string_view kInvalidYearText = "Invalid Year Entered";

// The row to select after the row `deletedRow` was deleted and `rowsLeft`
// rows remain: the one that took its place, or the new last row when the
// last was deleted; nothing when no row is left.
std::optional<int> RowAfterDelete(int deletedRow, int rowsLeft);

// Whether leaving the entry area would drop an event the user typed but did
// not save: all three texts filled and no equal event stored. An entry that
// cannot be saved as it is (a comma in a name, a year to come, a date the
// calendar lacks) counts too: the user is asked, and saving it then says why
// it cannot be. A negative year is pointed out as invalid as well.
enum class PendingEntry { None, Pending, PendingWithInvalidYear };
PendingEntry FindPendingEntry(const EntryFields& fields, const EventDatabase& events);

struct StatusColour {
    unsigned char Red, Green, Blue;
    friend bool operator==(const StatusColour&, const StatusColour&) = default;
};

StatusColour StatusLineColour(bool errorShown, bool editingOrUpdating, bool yearHintShown);
