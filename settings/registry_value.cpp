/*
 * Pure conversions of a registry value's raw bytes that ignore its stored type.
 */
#include "registry_value.h"

std::string TextOfValue(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::optional<std::uint32_t> DwordOfValue(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > sizeof(std::uint32_t)) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Byte i lands at bits 8i, so the bytes 01 02 give 0x0201.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return value;
}
