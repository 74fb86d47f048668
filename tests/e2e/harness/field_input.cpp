#include "field_input.h"

#include "desktop.h"

namespace {
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

void Notify(HWND dialog, int controlId, int notification) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(controlId, notification),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
}

// The window that takes the keys for a control: a combo box's own edit field,
// or the control itself.
HWND KeyTarget(HWND dialog, int controlId) {
    const HWND control = GetDlgItem(dialog, controlId);
    const HWND comboEdit = FindWindowExA(control, nullptr, "Edit", nullptr);
    return comboEdit ? comboEdit : control;
}

void TypeKeys(HWND target, const std::wstring& keys) {
    for (const wchar_t key : keys)
        SendMessageW(target, WM_CHAR, key, 1);
}
}  // namespace

void TypeInto(HWND dialog, int controlId, const std::string& text) {
    const HWND target = KeyTarget(dialog, controlId);
    SendMessageW(target, EM_SETSEL, 0, -1);
    // Sent in UTF-16: Wine carries text messages between processes in UTF-16.
    const std::wstring wide = Wide(text);
    if (wide.find_first_of(L"\r\n") != std::wstring::npos) {
        SetWholeText(dialog, controlId, text);
        return;
    }
    if (wide.empty()) {
        TypeKeys(target, L"\b");
        return;
    }
    TypeKeys(target, wide);
}

void SetWholeText(HWND dialog, int controlId, const std::string& text) {
    const std::wstring wide = Wide(text);
    SendMessageW(GetDlgItem(dialog, controlId), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(wide.c_str()));
}

HWND FocusedControl(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool PressTab(HWND dialog) {
    const HWND before = FocusedControl(dialog);
    if (!before) return false;
    // Posted, as the keyboard does: the dialog's message loop gives it to the
    // dialog manager, which moves the focus.
    PostMessageW(before, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(before, WM_KEYUP, VK_TAB, 0xC0000001);
    return WaitUntil([&] { return FocusedControl(dialog) != before; });
}

void TypeAtFocus(HWND dialog, const std::string& text) {
    TypeKeys(FocusedControl(dialog), Wide(text));
}

void PickItem(HWND dialog, int comboId, int index) {
    const HWND box = GetDlgItem(dialog, comboId);
    // The keys a user presses: F4 drops the list down, Home and Down walk to
    // the item, Enter picks it and closes the list. Each is handled by the box
    // (and what it tells the dialog) before the next is sent.
    const auto press = [box](WPARAM key) { SendMessageW(box, WM_KEYDOWN, key, 1); };
    press(VK_F4);
    press(VK_HOME);
    for (int step = 0; step < index; ++step)
        press(VK_DOWN);
    press(VK_RETURN);
}

std::vector<std::string> ComboItems(HWND dialog, int comboId) {
    return ItemTexts(GetDlgItem(dialog, comboId), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

int ChosenItem(HWND dialog, int comboId) {
    const LRESULT chosen = SendDlgItemMessageA(dialog, comboId, CB_GETCURSEL, 0, 0);
    return chosen == CB_ERR ? -1 : static_cast<int>(chosen);
}

int ChosenRow(HWND dialog, int listId) {
    const LRESULT chosen = SendDlgItemMessageA(dialog, listId, LB_GETCURSEL, 0, 0);
    return chosen == LB_ERR ? -1 : static_cast<int>(chosen);
}

void PickRow(HWND dialog, int listId, int row) {
    SendDlgItemMessageA(dialog, listId, LB_SETCURSEL, row, 0);
    Notify(dialog, listId, LBN_SELCHANGE);
}

void DoubleClickRow(HWND dialog, int listId, int row) {
    PickRow(dialog, listId, row);
    Notify(dialog, listId, LBN_DBLCLK);
}

void ClickAndWait(HWND dialog, int buttonId) { Notify(dialog, buttonId, BN_CLICKED); }
