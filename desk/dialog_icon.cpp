/*
 * The icon is looked up in the running program's own module, found through
 * GetModuleHandleA(nullptr).
 */
#include "dialog_icon.h"

void SetSharedDialogIcon(HWND dialog, int iconId) {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId));
    SetClassLongPtrA(dialog, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}
