#include "dialog_focus.h"

void FocusControl(HWND dialog, HWND control) {
    // lParam TRUE: wParam is the control itself, not a direction.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void SelectAllText(HWND field) { SendMessageA(field, EM_SETSEL, 0, -1); }

void FocusAndSelectAll(HWND dialog, HWND field) {
    FocusControl(dialog, field);
    SelectAllText(field);
}
