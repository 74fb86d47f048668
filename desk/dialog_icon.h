#pragma once
// The big icon that the program's dialogs show in their title bars.

#include <windows.h>

// Sets the big icon of the window class that all of the program's dialogs
// share, so every dialog opened later shows it too: icon resource `iconId`
// of the program file.
void SetSharedDialogIcon(HWND dialog, int iconId);
