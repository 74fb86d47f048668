#include "help_page.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "program_directory.h"

namespace {
constexpr char kOpenVerb[] = "open";
}  // namespace

void OpenHelpPage() {
    const std::string page = ProgramDirectory() + kHelpPageFileName;
    ShellExecuteA(nullptr, kOpenVerb, page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
