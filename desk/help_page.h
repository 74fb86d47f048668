#pragma once
// The help page ships beside the programs; "&Help" opens it in the user's
// web browser.

#include <windows.h>

inline constexpr char kHelpPageFileName[] = "quillon_help.html";

// Says so, with the page's path, over `owner` when the page cannot be opened.
void OpenHelpPage(HWND owner);
