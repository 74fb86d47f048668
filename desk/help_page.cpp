#include "help_page.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "program_directory.h"
#include "wide_text.h"

namespace {
constexpr wchar_t kOpenVerb[] = L"open";
}  // namespace

void OpenHelpPage() {
    const std::wstring page = WideFromUtf8(ProgramDirectory() + kHelpPageFileName);
    ShellExecuteW(nullptr, kOpenVerb, page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
