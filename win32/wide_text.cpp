/*
 * Converts text among UTF-8, the ANSI code page and UTF-16 with the Win32 conversion calls, each
 * measured first and then filled; ANSI reaches UTF-8 by way of UTF-16.
 */
#include "wide_text.h"

#include <windows.h>

#include <climits>

namespace {
std::wstring WideFrom(UINT codePage, std::string_view text) {
    // Empty input, input too long for the calls' int lengths, and any failed conversion all give
    // an empty result.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    // With an explicit length, the count excludes any terminator, so the second call fills exactly
    // the string sized here.
    const int wideLength = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}
}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return WideFrom(CP_UTF8, utf8); }

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) return {};
    const int wideLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromAnsi(std::string_view ansi) { return WideFrom(CP_ACP, ansi); }

std::string Utf8FromAnsi(std::string_view ansi) { return Utf8FromWide(WideFromAnsi(ansi)); }
