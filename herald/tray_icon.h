#pragma once
// The notifier's icon in the notification area, its popup menu and the
// commands behind it. The icon and its tip tell whether the notifier is
// active or turned off.

#include <windows.h>

struct NotifierState;

// Shows the icon of the current state (at start-up, when asked to show it,
// and when the notification area came back after a restart of the shell).
void ShowTrayIconOfCurrentState(const NotifierState& notifier);
bool RemoveTrayIcon(HWND hiddenWindow);

// The icon's mouse message, as the callback message's lParam.
void OnTrayNotification(NotifierState& notifier, LPARAM mouseMessage);
// A command of the popup menu, by its id.
void OnTrayCommand(NotifierState& notifier, WORD commandId);
