#pragma once
// The programs' settings as the registry holds them, read and written
// directly, independent of the code under test.

#include <cstdint>
#include <optional>

// A DWORD setting under the settings key; nothing when it is missing or not
// four bytes long.
std::optional<std::uint32_t> StoredDword(const char* name);
void StoreDword(const char* name, std::uint32_t value);
