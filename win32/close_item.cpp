/*
 * Greys the Close command in a window's system menu.
 */
#include "close_item.h"

void GreyCloseItem(HWND window) {
    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}
