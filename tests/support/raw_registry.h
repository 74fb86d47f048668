#pragma once
// Direct registry access for tests, independent of the code under test: sets
// up values of any type and size and looks at exactly what was stored.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// Removes a key of HKEY_CURRENT_USER with everything under it, if present.
void DeleteUserKey(const std::string& keyPath);
bool UserKeyExists(const std::string& keyPath);
// Removes one value of a key of HKEY_CURRENT_USER, if present.
void DeleteUserValue(const std::string& keyPath, const std::string& name);

// Stores exactly these bytes with this type, creating the key when needed.
void StoreRawValue(const std::string& keyPath, const std::string& name, DWORD type,
                   std::string_view bytes);

// Stores `utf8Text` as a string value (REG_SZ) through the wide function,
// as another program, or the user's registry editor, stores a path.
void StoreUserStringUtf8(const std::string& keyPath, const std::string& name,
                         const std::string& utf8Text);

struct RawValue {
    DWORD type = REG_NONE;
    std::string bytes;
};
std::optional<RawValue> LoadRawValue(const std::string& keyPath, const std::string& name);

// A string value (REG_SZ) read through the wide function, as UTF-8: a path
// the programs stored, which the ANSI code page may not hold.
std::optional<std::string> LoadUserStringUtf8(const std::string& keyPath, const std::string& name);
