#pragma once
// What a text field of the events file (a first name, a last name, a
// description) can hold, for the reader and for everything that makes events
// to be stored: the events editor and the import.

#include <cstddef>
#include <string_view>

// A text field holds at most this many characters: the reader keeps no more
// of one, and the events editor and the import take no more.
inline constexpr std::size_t kMaxFieldLength = 255;

// Whether `text` holds a comma or a line break. The file has no quoting: a
// comma in a text field would end it and a line break its record, so such a
// text would not be read back as it was written.
constexpr bool HoldsFieldBreak(std::string_view text) {
    return text.find_first_of(",\r\n") != std::string_view::npos;
}
