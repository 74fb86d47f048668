#pragma once
// The notifier's invisible window: the main program finds it by its class and
// sends it the control messages; the check timer and the tray icon live on it.

#include <windows.h>

// Registers the window class and creates the window; null on failure, with
// the system's error number left for GetLastError.
bool RegisterHiddenWindowClass(HINSTANCE instance);
HWND CreateHiddenWindow(HINSTANCE instance);
