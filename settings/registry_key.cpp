/*
 * Wraps one registry key handle, opened or created at construction and closed at destruction or
 * when another key is moved over it. Every read goes through ReadRetrying, which asks for a
 * value's size and then reads into a buffer of that size, growing it when the value grew in
 * between. The typed reads then hand the bytes to TextOfValue or DwordOfValue, or reinterpret them
 * as UTF-16 for UTF-8 results. Writes go straight to RegSetValueEx and report only success or
 * failure.
 */
#include "registry_key.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "registry_value.h"
#include "wide_text.h"

namespace {
// A value rewritten by another program between our asking its size and
// reading it makes the read report more data; ask again a few times.
constexpr int kReadAttempts = 4;

// The value's bytes through `query` (one RegQueryValueEx call taking the
// buffer and its size); nothing when it is missing or holds no bytes.
template <typename Query>
std::optional<std::string> ReadRetrying(Query query) {
    // With no buffer, RegQueryValueEx reports only the value's size in bytes; a missing value
    // fails here.
    DWORD size = 0;
    if (query(nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    // A size of zero ends the loop at once, so an empty value gives nothing, as does a value still
    // growing after the fourth try.
    for (int attempt = 0; attempt < kReadAttempts && size > 0; ++attempt) {
        std::string bytes(size, '\0');
        // stored is both the buffer size passed in and the byte count given back; on
        // ERROR_MORE_DATA it holds the larger size now needed, e.g. 10 bytes reported, the value
        // grows to 14, and the second attempt allocates 14.
        DWORD stored = size;
        const LONG status = query(reinterpret_cast<BYTE*>(bytes.data()), &stored);
        if (status == ERROR_SUCCESS) {
            if (stored == 0) return std::nullopt;
            // The value may have shrunk since its size was asked, so the string is cut to the
            // bytes actually stored.
            bytes.resize(stored);
            return bytes;
        }
        if (status != ERROR_MORE_DATA) return std::nullopt;
        size = stored;
    }
    return std::nullopt;
}
}  // namespace

RegistryKey::RegistryKey(const std::string& keyPath, HKEY root) : keyPath_(keyPath) {
    HKEY opened = nullptr;
    // RegCreateKeyExA takes a non-const class string, hence the writable empty array.
    char emptyClass[] = "";
    // KEY_ALL_ACCESS is asked for even when the key is only read; where it is refused, the handle
    // stays null and the object acts as a closed key.
    if (RegCreateKeyExA(root, keyPath.c_str(), 0, emptyClass, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &opened, nullptr) == ERROR_SUCCESS) {
        handle_ = opened;
    }
}

RegistryKey::~RegistryKey() { Close(); }

// The moved-from object is left with a null handle, so its destructor closes nothing.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), keyPath_(std::move(other.keyPath_)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        // The handle held before is closed first so it is not left open once overwritten.
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        keyPath_ = std::move(other.keyPath_);
    }
    return *this;
}

void RegistryKey::Close() {
    if (handle_) RegCloseKey(handle_);
    handle_ = nullptr;
}

std::optional<std::string> RegistryKey::ReadValue(const std::string& name) const {
    if (!IsOpen()) return std::nullopt;
    return ReadRetrying([&](BYTE* data, DWORD* size) {
        return RegQueryValueExA(handle_, name.c_str(), nullptr, nullptr, data, size);
    });
}

std::optional<std::string> RegistryKey::ReadValue(const std::string& name,
                                                  std::size_t maxBytes) const {
    // The size reported before reading may differ from the bytes read (an
    // ANSI read of a string stored as UTF-16), so judge the bytes themselves.
    std::optional<std::string> bytes = ReadValue(name);
    if (bytes && bytes->size() > maxBytes) return std::nullopt;
    return bytes;
}

std::optional<std::string> RegistryKey::ReadString(const std::string& name) const {
    const std::optional<std::string> bytes = ReadValue(name);
    if (!bytes) return std::nullopt;
    return TextOfValue(*bytes);
}

std::optional<std::string> RegistryKey::ReadString(const std::string& name,
                                                   std::size_t maxBytes) const {
    const std::optional<std::string> bytes = ReadValue(name, maxBytes);
    if (!bytes) return std::nullopt;
    return TextOfValue(*bytes);
}

std::optional<std::uint32_t> RegistryKey::ReadDword(const std::string& name) const {
    // The four-byte limit makes a larger value count as missing before DwordOfValue sees it.
    const std::optional<std::string> bytes = ReadValue(name, sizeof(std::uint32_t));
    if (!bytes) return std::nullopt;
    return DwordOfValue(*bytes);
}

std::optional<std::string> RegistryKey::ReadWideValue(const std::string& name,
                                                      DWORD& type) const {
    if (!IsOpen()) return std::nullopt;
    const std::wstring wideName = WideFromUtf8(name);
    return ReadRetrying([&](BYTE* data, DWORD* size) {
        return RegQueryValueExW(handle_, wideName.c_str(), nullptr, &type, data, size);
    });
}

std::optional<std::string> RegistryKey::ReadUtf8String(const std::string& name,
                                                       std::size_t maxChars) const {
    DWORD type = REG_NONE;
    const std::optional<std::string> bytes = ReadWideValue(name, type);
    if (!bytes) return std::nullopt;
    // Only the three string types come back from the wide call as UTF-16; other types keep their
    // stored bytes, so they are measured in bytes against maxChars and read as code-page text.
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
        if (bytes->size() > maxChars) return std::nullopt;
        return Utf8FromAnsi(TextOfValue(*bytes));
    }
    // An odd last byte is no character; the registry keeps what it was given.
    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    // Example: 7 bytes give 3 characters, the seventh byte dropped by the integer division above.
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
    // The limit is checked before the cut at the first NUL, so characters after an embedded NUL
    // still count toward it.
    if (text.size() > maxChars) return std::nullopt;
    // find gives npos when there is no NUL, and min then keeps the whole text.
    text.resize(std::min(text.size(), text.find(L'\0')));
    return Utf8FromWide(text);
}

bool RegistryKey::WriteString(const std::string& name, const std::string& text) {
    // The check keeps text.size() + 1, the length with its NUL, within a DWORD.
    if (!IsOpen() || text.size() >= MAXDWORD) return false;
    return RegSetValueExA(handle_, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryKey::WriteUtf8String(const std::string& name, const std::string& utf8Text) {
    const std::wstring text = WideFromUtf8(utf8Text);
    // The limit is in UTF-16 units, so the byte count, units plus NUL times two, still fits a
    // DWORD.
    if (!IsOpen() || text.size() >= MAXDWORD / sizeof(wchar_t)) return false;
    return RegSetValueExW(handle_, WideFromUtf8(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool RegistryKey::WriteDword(const std::string& name, std::uint32_t value) {
    if (!IsOpen()) return false;
    // Copied into a DWORD so that exactly four bytes, in memory order, are stored.
    const DWORD stored = value;
    return RegSetValueExA(handle_, name.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&stored), sizeof(stored)) == ERROR_SUCCESS;
}
