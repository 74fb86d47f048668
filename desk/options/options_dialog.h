#pragma once
// The notification options dialog (template 4): how far ahead and how often
// the notifier announces events, its alert window and tray icon, a check at
// once, and stopping or restarting the notifier. It writes the settings that
// changed and tells the running notifier about them.

#include <windows.h>

// Shows the dialog modally, owned by `owner`, until OK or Cancel. It leaves
// its own icon (resource 2) on the window class the program's dialogs share.
void ShowNotificationOptions(HWND owner);
