#pragma once
// The programs' settings as the registry holds them, read and written
// directly, independent of the code under test.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A DWORD setting under the settings key; nothing when it is missing or not
// four bytes long.
std::optional<std::uint32_t> StoredDword(const char* name);
void StoreDword(const char* name, std::uint32_t value);

// Any value under the settings key, as the registry holds it: hostile ones
// (the wrong type, the wrong size, text without its NUL) included.
struct StoredValue {
    const char* Name;
    DWORD Type;
    std::string Bytes;
};

// The four bytes of a DWORD, and text with its NUL.
std::string DwordBytes(std::uint32_t value);
std::string TextBytes(const std::string& text);

// Text far longer than any buffer for it.
inline const std::string kHugeText(100000, 'x');

// Stores the "Version" an earlier run stored, so that the main program
// starts as on a later run, without its welcome.
void MarkWelcomeShown();

// Stores each value under the settings key.
void StoreValues(const std::vector<StoredValue>& values);
