#pragma once
// The user's ANSI code page, the one every text of the program is in, as the
// import and the export convert to and from it.

#include <string>
#include <string_view>

#include "code_page.h"

CodePage AnsiCodePage();

// UTF-8 and Windows' UTF-16, for what is shown and named exactly whatever
// the code page holds: summaries, paths. Broken input becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(const std::wstring& wide);
