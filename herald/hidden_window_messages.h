#pragma once
// The hidden window's private messages, numbered up from one base. The window
// is of this program's own class, so the numbers from WM_USER are free on it;
// the registered control messages come from another range
// (control_message_names.h).

#include <windows.h>

inline constexpr UINT kHiddenWindowMessageBase = WM_USER;

// The tray icon's mouse notifications, with the mouse message in lParam.
// Whatever stands in for the user's hand on the icon (the end-to-end tests
// do) sends this number to the hidden window, so it stays 0x401.
inline constexpr UINT kTrayCallbackMessage = kHiddenWindowMessageBase + 1;
static_assert(kTrayCallbackMessage == 0x401);

// Posted when a check could not read the events file: its report opens from
// the message loop once the check has returned (check_failure_report.h).
inline constexpr UINT kShowCheckFailureMessage = kHiddenWindowMessageBase + 2;
