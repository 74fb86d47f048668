#pragma once
// The help page ships beside the programs; "&Help" opens it in the user's
// web browser.

inline constexpr char kHelpPageFileName[] = "quillon_help.html";

void OpenHelpPage();
