#include "system_error_text.h"

#include <string_view>

#include "wide_text.h"

namespace {
// The system frees what it allocated for the text only when told to.
class LocalText {
public:
    LocalText() = default;
    ~LocalText() { LocalFree(text_); }
    LocalText(const LocalText&) = delete;
    LocalText& operator=(const LocalText&) = delete;
    wchar_t** Receiver() { return &text_; }
    const wchar_t* get() const { return text_; }

private:
    wchar_t* text_ = nullptr;
};
}  // namespace

std::string SystemErrorText(DWORD code) {
    LocalText text;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(text.Receiver()), 0, nullptr);
    std::wstring_view words(text.get() ? text.get() : L"", length);
    // It ends its sentence with a line break.
    while (!words.empty() &&
           (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '))
        words.remove_suffix(1);
    if (words.empty()) return "Error " + std::to_string(code);
    return Utf8FromWide(words);
}
