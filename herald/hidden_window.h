#pragma once
// The notifier's invisible window: the main program finds it by its class and
// sends it the control messages; the check timer and the tray icon live on it.

#include <windows.h>

struct NotifierState;

// Registers the window class and creates the window; false or null on
// failure, with the system's error number left for GetLastError. The window
// keeps `notifier`, which must outlive it, and hands it to every handler.
bool RegisterHiddenWindowClass(HINSTANCE instance);
HWND CreateHiddenWindow(HINSTANCE instance, NotifierState& notifier);

// The state the hidden window was created with; null until it has it.
NotifierState* NotifierOf(HWND hiddenWindow);
