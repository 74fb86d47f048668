#include "field_input.h"

namespace {
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

void Notify(HWND dialog, int controlId, int notification) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(controlId, notification),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
}
}  // namespace

void TypeInto(HWND dialog, int controlId, const std::string& text) {
    // Sent in UTF-16: Wine carries text messages between processes in UTF-16.
    const std::wstring wide = Wide(text);
    SendMessageW(GetDlgItem(dialog, controlId), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(wide.c_str()));
}

void PickItem(HWND dialog, int comboId, int index) {
    SendDlgItemMessageA(dialog, comboId, CB_SETCURSEL, index, 0);
    Notify(dialog, comboId, CBN_SELCHANGE);
    Notify(dialog, comboId, CBN_SELENDOK);
    Notify(dialog, comboId, CBN_CLOSEUP);
}

std::vector<std::string> ComboItems(HWND dialog, int comboId) {
    const HWND combo = GetDlgItem(dialog, comboId);
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
        items.push_back(Narrow(item));
    }
    return items;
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
