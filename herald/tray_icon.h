#pragma once
// The notifier's icon in the notification area, its popup menu and the
// commands behind it. The icon and its tip tell whether the notifier is
// active or turned off.

#include <windows.h>

bool AddTrayIcon(int icon, const char* tip);
bool RemoveTrayIcon();
bool SetTrayTip(const char* tip);
bool SetTrayImage(int icon);

// Shows the icon of the current state (at start-up, when asked to show it,
// and when the notification area came back after a restart of the shell).
void ShowTrayIconOfCurrentState();

// The icon's mouse message, as the callback message's lParam.
void OnTrayNotification(LPARAM mouseMessage);
// A command of the popup menu, by its id.
void OnTrayCommand(WORD commandId);

void TurnNotifierOn();
void TurnNotifierOff();
void RemoveIconFromTray();
void LaunchDesk();
