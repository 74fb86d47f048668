/*
 * Reads and writes values under HKEY_CURRENT_USER directly through the ANSI and wide registry
 * functions, so tests can plant or inspect values without the settings code. Failing to delete,
 * create or store throws. Loads report a missing key or value as an empty optional. OpenedKey
 * closes a key opened inside a function on every way out, including a throw.
 */
#include "raw_registry.h"

#include <stdexcept>

#include "wide_text.h"

namespace {
// A key opened for one test step, closed when the step ends.
class OpenedKey {
public:
    explicit OpenedKey(HKEY key) : key_(key) {}
    ~OpenedKey() { RegCloseKey(key_); }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_;
};
}  // namespace

void DeleteUserKey(const std::string& keyPath) {
    const LONG status = RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    // ERROR_FILE_NOT_FOUND means there was nothing to delete, which counts as success.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throw std::runtime_error("cannot delete the key " + keyPath);
    }
    // The check after deleting makes a key that is still there fail the caller instead of letting
    // a test run on old values.
    if (UserKeyExists(keyPath)) throw std::runtime_error("the key " + keyPath + " is still there");
}

bool UserKeyExists(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

void DeleteUserValue(const std::string& keyPath, const std::string& name) {
    const LONG status = RegDeleteKeyValueA(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throw std::runtime_error("cannot delete the value " + name);
    }
}

void StoreRawValue(const std::string& keyPath, const std::string& name, DWORD type,
                   std::string_view bytes) {
    HKEY key = nullptr;
    // RegCreateKeyExA opens the key if it exists and creates it otherwise.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the key " + keyPath);
    }
    const OpenedKey opened(key);
    if (RegSetValueExA(opened.get(), name.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot store the value " + name);
    }
}

void StoreUserStringUtf8(const std::string& keyPath, const std::string& name,
                         const std::string& utf8Text) {
    const std::wstring text = WideFromUtf8(utf8Text);
    if (RegSetKeyValueW(HKEY_CURRENT_USER, WideFromUtf8(keyPath).c_str(),
                        WideFromUtf8(name).c_str(), REG_SZ, text.c_str(),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot store the value " + name);
    }
}

std::optional<RawValue> LoadRawValue(const std::string& keyPath, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const OpenedKey opened(key);
    RawValue value;
    DWORD size = 0;
    // This first query has no buffer and only learns the size. The second query fills the buffer,
    // and the final resize keeps the size that query reports.
    if (RegQueryValueExA(opened.get(), name.c_str(), nullptr, &value.type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.bytes.resize(size);
    if (RegQueryValueExA(opened.get(), name.c_str(), nullptr, &value.type,
                         reinterpret_cast<BYTE*>(value.bytes.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.bytes.resize(size);
    return value;
}

std::optional<std::string> LoadUserStringUtf8(const std::string& keyPath, const std::string& name) {
    const std::wstring wideKey = WideFromUtf8(keyPath);
    const std::wstring wideName = WideFromUtf8(name);
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr,
                     nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The buffer starts filled with NULs and has one wide character more than the reported size,
    // so find always locates a NUL that ends the text.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr,
                     text.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    text.resize(text.find(L'\0'));
    return Utf8FromWide(text);
}
