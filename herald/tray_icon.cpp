#include "tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "alert_window.h"
#include "hidden_window_messages.h"
#include "loaded_menu.h"
#include "notifier_state.h"
#include "program_launch.h"
#include "resource.h"
#include "scheduler.h"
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
NOTIFYICONDATAA TrayRecord(UINT flags) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = Notifier().HiddenWindow;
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

void ShowTrayMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const HWND hidden = Notifier().HiddenWindow;
    // The menu only closes when the user clicks elsewhere if its owner is the
    // foreground window.
    SetForegroundWindow(hidden);

    const LoadedMenu menu(kTrayMenuName);
    const HMENU popup = GetSubMenu(menu.get(), 0);
    if (!popup) return;
    SetMenuDefaultItem(popup, 0, TRUE);
    const bool off = Scheduler().IsOff();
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
void CheckNowFromTray() {
    const CheckResult result = Scheduler().CheckNow();
    if (!result.Failed && !CurrentAlertWindow()) {
        MessageBeep(kSimpleBeep);
        MessageBoxA(nullptr, kNothingFoundText, kNothingFoundCaption, MB_OK);
    }
}

void ToggleNotifier() {
    if (Scheduler().IsOff()) {
        TurnNotifierOn();
        return;
    }
    MessageBeep(MB_ICONEXCLAMATION);
    const bool yes = MessageBoxA(Notifier().HiddenWindow, kTurnOffQuestion, kTurnOffCaption,
                                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    // The answer is to the question as asked: while it was open the icon may
    // have been hidden (the notifier could then never be turned on again) or
    // the notifier turned off already.
    if (yes && Scheduler().Options().ShowTrayIcon && !Scheduler().IsOff()) TurnNotifierOff();
}
}  // namespace

bool AddTrayIcon(int icon, const char* tip) {
    NOTIFYICONDATAA record = TrayRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = ProgramIcon(icon);
    CopyTip(record, tip);
    return Shell_NotifyIconA(NIM_ADD, &record);
}

bool RemoveTrayIcon() {
    NOTIFYICONDATAA record = TrayRecord(0);
    return Shell_NotifyIconA(NIM_DELETE, &record);
}

bool SetTrayTip(const char* tip) {
    NOTIFYICONDATAA record = TrayRecord(NIF_TIP);
    CopyTip(record, tip);
    return Shell_NotifyIconA(NIM_MODIFY, &record);
}

bool SetTrayImage(int icon) {
    NOTIFYICONDATAA record = TrayRecord(NIF_ICON);
    record.hIcon = ProgramIcon(icon);
    return Shell_NotifyIconA(NIM_MODIFY, &record);
}

void ShowTrayIconOfCurrentState() {
    if (Scheduler().IsOff()) {
        AddTrayIcon(IDI_NOTIFIER_OFF, kOffTip);
    } else {
        AddTrayIcon(IDI_NOTIFIER_ACTIVE, kActiveTip);
    }
}

void OnTrayNotification(LPARAM mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONDBLCLK:
            SendMessageA(Notifier().HiddenWindow, WM_COMMAND, IDM_CHECK_NOW, 0);
            break;
        case WM_RBUTTONDOWN:
            ShowTrayMenu();
            break;
    }
}

void OnTrayCommand(WORD commandId) {
    switch (commandId) {
        case IDM_CHECK_NOW:
            CheckNowFromTray();
            break;
        case IDM_TURN_OFF_ON:
            ToggleNotifier();
            break;
        case IDM_REMOVE_ICON:
            RemoveIconFromTray();
            break;
        case IDM_LAUNCH_DESK:
            LaunchDesk();
            break;
    }
}

void TurnNotifierOn() {
    SetTrayImage(IDI_NOTIFIER_ACTIVE);
    SetTrayTip(kActiveTip);
    Scheduler().TurnOn();
}

void TurnNotifierOff() {
    Scheduler().TurnOff();
    SetTrayImage(IDI_NOTIFIER_OFF);
    SetTrayTip(kOffTip);
}

void RemoveIconFromTray() {
    RemoveTrayIcon();
    Scheduler().Options().ShowTrayIcon = false;
    RegistryKey key = OpenSettingsKey();
    WriteSetting(key, setting::kShowTrayIcon, 0);
}

void LaunchDesk() {
    EnterBusyMode();
    StartProgramBesideThis(kDeskFileName);
    EnterIdleMode();
}
