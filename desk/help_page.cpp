#include "help_page.h"

#include <shellapi.h>

#include <string>

#include "program_directory.h"

namespace {
constexpr char kOpenVerb[] = "open";
// ShellExecute's results up to this one are errors.
constexpr INT_PTR kLastShellError = 32;
constexpr char kNotOpenedCaption[] = "Event 'Quillon Error";
constexpr char kNotOpenedText[] = "Could not open the help page\r\n";
constexpr char kNotOpenedAdvice[] = "\r\n\r\nOpen it in a web browser.";
}  // namespace

void OpenHelpPage(HWND owner) {
    const std::string page = ProgramDirectory() + kHelpPageFileName;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, kOpenVerb, page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // No browser, no page: the user would otherwise wait for a page that
    // never comes.
    if (result > kLastShellError) return;
    const std::string text = kNotOpenedText + page + kNotOpenedAdvice;
    MessageBoxA(owner, text.c_str(), kNotOpenedCaption, MB_OK | MB_ICONWARNING);
}
