#pragma once
// Conversions between the programs' UTF-8 paths and the UTF-16 the "W"
// functions take, and from the ANSI code page that stored texts are in.

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
// A text in the ANSI code page (a stored setting, say) as UTF-16 and UTF-8.
std::wstring WideFromAnsi(std::string_view ansi);
std::string Utf8FromAnsi(std::string_view ansi);
