/*
 * Reads and writes raw values under the settings key. Numbers go in and out as their four bytes in
 * memory order, little-endian on Windows, and text gets its NUL added by hand.
 */
#include "stored_settings.h"

#include <cstring>
#include <string_view>

#include "raw_registry.h"
#include "settings_table.h"

std::optional<std::uint32_t> StoredDword(const char* name) {
    const auto value = LoadRawValue(kSettingsKeyPath, name);
    // A missing value, or one of another size, gives nothing rather than a partly read number.
    if (!value || value->bytes.size() != sizeof(std::uint32_t)) return std::nullopt;
    std::uint32_t number = 0;
    std::memcpy(&number, value->bytes.data(), sizeof number);
    return number;
}

void StoreDword(const char* name, std::uint32_t value) {
    StoreRawValue(kSettingsKeyPath, name, REG_DWORD,
                  std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

std::string DwordBytes(std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string TextBytes(const std::string& text) { return text + '\0'; }

void MarkWelcomeShown() {
    StoreRawValue(kSettingsKeyPath, setting::kVersionName, REG_SZ, TextBytes("1.0"));
}

void StoreValues(const std::vector<StoredValue>& values) {
    // Each value is stored with its type and bytes as given, unchecked, so malformed values reach
    // the registry unchanged.
    for (const StoredValue& value : values)
        StoreRawValue(kSettingsKeyPath, value.Name, value.Type, value.Bytes);
}
