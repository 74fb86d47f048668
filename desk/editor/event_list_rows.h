#pragma once
// What the events editor's list shows, without Windows: its tab stops, the
// text of each row, its title, and which row is selected after a delete.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Tab stops of the list, in dialog units, from the system's horizontal
// dialog base unit: the columns fall under the labels above the list.
std::array<int, 5> ListTabStops(int dialogBaseUnit);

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

// The row to select after the row `deletedRow` was deleted and `rowsLeft`
// rows remain: the one that took its place, or the new last row when the
// last was deleted; nothing when no row is left.
std::optional<int> RowAfterDelete(int deletedRow, int rowsLeft);
