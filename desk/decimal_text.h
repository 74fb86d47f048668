#pragma once
// Numbers typed into the dialogs' fields.

#include <optional>
#include <string_view>

// The decimal number at the start of `text` (after spaces, with an optional
// sign); nothing when the text does not begin with one. Values beyond the
// range of long long stop growing at its limits.
std::optional<long long> LeadingDecimal(std::string_view text);

// `value` within the range of int: a number typed too large for one stops at
// its limits.
int ClampToInt(long long value);
