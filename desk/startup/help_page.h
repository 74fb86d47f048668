#pragma once
// The help page ships beside the programs; "&Help" opens it in the user's
// web browser.

#include <windows.h>

inline constexpr char kHelpPageFileName[] = "quillon_help.html";

// Posted to the owner when the program the shell started for the page
// ended at once with a failure (no browser behind it, as under Wine on a
// machine without one).
inline constexpr UINT kHelpPageFailedMessage = WM_APP + 1;

// Opens the page. When the shell cannot, says so over `owner` with the
// page's path; when the program it started fails soon after, posts
// kHelpPageFailedMessage to `owner`, which then calls SayHelpPageNotOpened.
void OpenHelpPage(HWND owner);

// The message that the page could not be opened, naming its path.
void SayHelpPageNotOpened(HWND owner);
