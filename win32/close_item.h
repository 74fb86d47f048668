#pragma once
// Greys the Close item of a window's system menu, and with it the close box
// of its caption: the window ends only through its own buttons.

#include <windows.h>

void GreyCloseItem(HWND window);
