#include "dialog_item_text.h"

std::string DialogItemText(HWND dialog, int controlId) {
    const HWND control = GetDlgItem(dialog, controlId);
    // The length first, with room for the terminating NUL the call writes.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}
