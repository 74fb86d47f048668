#include "ansi_code_page.h"

#include <windows.h>

#include <string>

#include "wide_text.h"

namespace {
constexpr char kUnconvertible[] = "?";

// `usedDefault` learns whether a character had no counterpart; the UTF-8
// code page cannot tell, and must not be asked.
std::string Narrow(UINT codePage, const std::wstring& wide, DWORD flags, BOOL* usedDefault) {
    if (wide.empty()) return {};
    const int wideLength = static_cast<int>(wide.size());
    const char* fallback = usedDefault ? kUnconvertible : nullptr;
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0,
                                           fallback, usedDefault);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), wideLength, text.data(), length, fallback,
                        usedDefault);
    return text;
}

CodePageText FromUtf8(std::string_view utf8) {
    CodePageText converted;
    if (utf8.empty()) return converted;
    // A broken byte becomes U+FFFD, which no ANSI code page holds exactly.
    const std::wstring wide = WideFromUtf8(utf8);
    if (GetACP() == CP_UTF8) {
        converted.Text = Utf8FromWide(wide);
        converted.Exact = converted.Text == utf8;
        return converted;
    }
    // No best fit: a character the code page lacks must not turn into a
    // look-alike ("Ż" into "Z"), which would store a name the user never had.
    BOOL usedDefault = FALSE;
    converted.Text = Narrow(CP_ACP, wide, WC_NO_BEST_FIT_CHARS, &usedDefault);
    // Exact only when the text comes back as it went: some code pages map a
    // character to another without using the default.
    converted.Exact =
        !usedDefault && !converted.Text.empty() && WideFromAnsi(converted.Text) == wide;
    return converted;
}

std::string ToUtf8(std::string_view text) { return Utf8FromAnsi(text); }
}  // namespace

CodePage AnsiCodePage() { return {FromUtf8, ToUtf8}; }
