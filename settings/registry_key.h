#pragma once
// Sole owner of one opened registry key, made for one group of reads or writes
// and closed right after. It never fails loudly: a key that cannot be opened
// gives an object whose reads find nothing and whose writes return false, and
// the callers then use their defaults.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

class RegistryKey {
public:
    // Opens `keyPath` under the predefined `root` for reading and writing,
    // creating it and any missing parent key on the way.
    explicit RegistryKey(const std::string& keyPath, HKEY root = HKEY_CURRENT_USER);
    ~RegistryKey();

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    HKEY get() const { return handle_; }
    const std::string& KeyPath() const { return keyPath_; }

    // The value's bytes, whatever its size and stored type. Nothing when the
    // key is not open, the value is missing or it holds no bytes.
    std::optional<std::string> ReadValue(const std::string& name) const;
    // As above, and a value larger than `maxBytes` counts as missing.
    std::optional<std::string> ReadValue(const std::string& name, std::size_t maxBytes) const;

    // The value as text, cut at its first NUL; see ReadValue for when there is none.
    std::optional<std::string> ReadString(const std::string& name) const;
    std::optional<std::string> ReadString(const std::string& name, std::size_t maxBytes) const;
    // A string value read through the wide function, as UTF-8, cut at its
    // first NUL: a path, which the ANSI code page may not hold. A value of
    // another type is taken as text in the code page, as ReadString takes it.
    // A value longer than `maxChars` characters, its NUL included, counts as
    // missing.
    std::optional<std::string> ReadUtf8String(const std::string& name, std::size_t maxChars) const;

    // A value of one to four bytes of any type, as a number; larger values
    // count as missing.
    std::optional<std::uint32_t> ReadDword(const std::string& name) const;

    // REG_SZ including the terminating NUL.
    bool WriteString(const std::string& name, const std::string& text);
    // REG_SZ stored as UTF-16, for a text that holds a path (UTF-8 here),
    // which the ANSI code page may not hold.
    bool WriteUtf8String(const std::string& name, const std::string& utf8Text);
    bool WriteDword(const std::string& name, std::uint32_t value);

private:
    void Close();
    // The value's bytes as the wide function gives them, and its type.
    std::optional<std::string> ReadWideValue(const std::string& name, DWORD& type) const;

    HKEY handle_ = nullptr;
    std::string keyPath_;
};
