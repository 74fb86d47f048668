#include "tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "alert_window.h"
#include "hidden_window_messages.h"
#include "loaded_menu.h"
#include "notifier_state.h"
#include "process_priority.h"
#include "program_launch.h"
#include "resource.h"
#include "settings_store.h"
#include "shared_names.h"

namespace {
constexpr UINT kTrayIconId = 1;
constexpr char kActiveTip[] = "Event 'Quillon Notifier is Active";
constexpr char kOffTip[] = "Event 'Quillon Notifier is OFF";
constexpr char kTrayMenuName[] = "PopMenu";
constexpr char kTurnOnLabel[] = "Turn Notifier On";
constexpr char kTurnOffLabel[] = "Turn Notifier Off";
constexpr char kNothingFoundText[] = "No Events Coming Up!";
constexpr char kNothingFoundCaption[] = "Event 'Quillon";
constexpr char kTurnOffCaption[] = "Event 'Quillon Alert!";
// MessageBeep's number for the plain beep, which sounds from the speaker
// where no sound card plays it, rather than a sound of the user's scheme.
constexpr UINT kSimpleBeep = 0xFFFFFFFF;
constexpr char kTurnOffQuestion[] =
    "Are you sure?\r\nIf you choose \"Yes\", the notifier will be turned off and you will NOT be "
    "notified of upcoming birthdays until you turn it back on.";

// The shell's first, 88-byte record, understood by every version of Windows.
NOTIFYICONDATAA TrayRecord(HWND hiddenWindow, UINT flags) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = hiddenWindow;
    record.uID = kTrayIconId;
    record.uFlags = flags;
    return record;
}

HICON ProgramIcon(int icon) { return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(icon)); }

void CopyTip(NOTIFYICONDATAA& record, const char* tip) {
    constexpr std::size_t kTipRoom = 64;  // the first record's tip buffer
    const std::size_t length = std::min(std::strlen(tip), kTipRoom - 1);
    std::memcpy(record.szTip, tip, length);
    record.szTip[length] = '\0';
}

bool AddTrayIcon(HWND hiddenWindow, int icon, const char* tip) {
    NOTIFYICONDATAA record = TrayRecord(hiddenWindow, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = ProgramIcon(icon);
    CopyTip(record, tip);
    return Shell_NotifyIconA(NIM_ADD, &record);
}

bool SetTrayTip(HWND hiddenWindow, const char* tip) {
    NOTIFYICONDATAA record = TrayRecord(hiddenWindow, NIF_TIP);
    CopyTip(record, tip);
    return Shell_NotifyIconA(NIM_MODIFY, &record);
}

bool SetTrayImage(HWND hiddenWindow, int icon) {
    NOTIFYICONDATAA record = TrayRecord(hiddenWindow, NIF_ICON);
    record.hIcon = ProgramIcon(icon);
    return Shell_NotifyIconA(NIM_MODIFY, &record);
}

void ShowTrayMenu(const NotifierState& notifier) {
    POINT cursor{};
    GetCursorPos(&cursor);
    const HWND hidden = notifier.HiddenWindow;
    // The menu only closes when the user clicks elsewhere if its owner is the
    // foreground window.
    SetForegroundWindow(hidden);

    const LoadedMenu menu(kTrayMenuName);
    const HMENU popup = GetSubMenu(menu.get(), 0);
    if (!popup) return;
    SetMenuDefaultItem(popup, 0, TRUE);
    const bool off = notifier.Checks.IsOff();
    if (off) {
        for (const UINT id : {IDM_CHECK_NOW, IDM_REMOVE_ICON, IDM_LAUNCH_DESK}) {
            EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    ModifyMenuA(popup, IDM_TURN_OFF_ON, MF_BYCOMMAND | MF_STRING, IDM_TURN_OFF_ON,
                off ? kTurnOnLabel : kTurnOffLabel);
    TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, hidden, nullptr);
    // The owner of a menu opened from the notification area must get a
    // message once the menu has closed, or the next menu opened from the
    // icon may vanish as soon as it shows. WM_NULL asks nothing else of it.
    SendMessageA(hidden, WM_NULL, 0, 0);
}

// A check that could not read the events file has told the user why, or is
// tried again shortly; "nothing coming up" would be false then.
void CheckNowFromTray(NotifierState& notifier) {
    const CheckResult result = notifier.Checks.CheckNow();
    if (!result.Failed && !notifier.Alert.Window) {
        MessageBeep(kSimpleBeep);
        MessageBoxA(nullptr, kNothingFoundText, kNothingFoundCaption, MB_OK);
    }
}

void TurnNotifierOn(NotifierState& notifier) {
    SetTrayImage(notifier.HiddenWindow, IDI_NOTIFIER_ACTIVE);
    SetTrayTip(notifier.HiddenWindow, kActiveTip);
    notifier.Checks.TurnOn();
}

void TurnNotifierOff(NotifierState& notifier) {
    notifier.Checks.TurnOff();
    SetTrayImage(notifier.HiddenWindow, IDI_NOTIFIER_OFF);
    SetTrayTip(notifier.HiddenWindow, kOffTip);
}

void ToggleNotifier(NotifierState& notifier) {
    CheckStateMachine& checks = notifier.Checks;
    if (checks.IsOff()) {
        TurnNotifierOn(notifier);
        return;
    }
    MessageBeep(MB_ICONEXCLAMATION);
    const bool yes = MessageBoxA(notifier.HiddenWindow, kTurnOffQuestion, kTurnOffCaption,
                                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    // The answer is to the question as asked: while it was open the icon may
    // have been hidden (the notifier could then never be turned on again) or
    // the notifier turned off already.
    if (yes && checks.Options().ShowTrayIcon && !checks.IsOff()) TurnNotifierOff(notifier);
}

void RemoveIconFromTray(NotifierState& notifier) {
    RemoveTrayIcon(notifier.HiddenWindow);
    notifier.Checks.Options().ShowTrayIcon = false;
    RegistryKey key = OpenSettingsKey();
    WriteSetting(key, setting::kShowTrayIcon, 0);
}

void LaunchDesk() {
    EnterBusyMode();
    StartProgramBesideThis(kDeskFileName);
    EnterIdleMode();
}
}  // namespace

bool RemoveTrayIcon(HWND hiddenWindow) {
    NOTIFYICONDATAA record = TrayRecord(hiddenWindow, 0);
    return Shell_NotifyIconA(NIM_DELETE, &record);
}

void ShowTrayIconOfCurrentState(const NotifierState& notifier) {
    if (notifier.Checks.IsOff()) {
        AddTrayIcon(notifier.HiddenWindow, IDI_NOTIFIER_OFF, kOffTip);
    } else {
        AddTrayIcon(notifier.HiddenWindow, IDI_NOTIFIER_ACTIVE, kActiveTip);
    }
}

void OnTrayNotification(NotifierState& notifier, LPARAM mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONDBLCLK:
            SendMessageA(notifier.HiddenWindow, WM_COMMAND, IDM_CHECK_NOW, 0);
            break;
        case WM_RBUTTONDOWN:
            ShowTrayMenu(notifier);
            break;
    }
}

void OnTrayCommand(NotifierState& notifier, WORD commandId) {
    switch (commandId) {
        case IDM_CHECK_NOW:
            CheckNowFromTray(notifier);
            break;
        case IDM_TURN_OFF_ON:
            ToggleNotifier(notifier);
            break;
        case IDM_REMOVE_ICON:
            RemoveIconFromTray(notifier);
            break;
        case IDM_LAUNCH_DESK:
            LaunchDesk();
            break;
    }
}
