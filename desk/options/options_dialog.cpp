#include "options_dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "close_item.h"
#include "control_messages.h"
#include "dialog_focus.h"
#include "dialog_icon.h"
#include "dialog_item_text.h"
#include "notification_options.h"
#include "notifier_control.h"
#include "resource.h"
#include "settings_store.h"

namespace {
// The texts of button 414, letter for letter as the README names them to
// users who look for the button by its words.
constexpr char kKillText[] = "Kill Notifer";
constexpr char kRestartText[] = "Restart Notifer";

constexpr char kKillQuestion[] =
    "Are you sure you want to do this|\r\nIf you choose \"Yes\", the notifier will exit and you "
    "will NOT be notified of upcoming birthdays until you manually restart the notifier from "
    "here!!!\r\n\r\nI beg you to reconsider.";
constexpr char kKillCaption[] = "Birthday 'Quillon Alert!";

// ControlMessage::KillNotifier carries no dialog handle, only these.
constexpr WPARAM kKillWParam = 0;
constexpr LPARAM kKillLParam = 1;

// A started notifier gives up the notifier-running mutex once its window
// exists; the restart waits that long at most for it.
constexpr unsigned long kStartedNotifierWaitMs = 3000;

// The message boxes have no owner. Task-modal keeps the dialog disabled while
// one shows, so that OK or Kill cannot be pressed again underneath it.
constexpr UINT kProblemBoxStyle = MB_OK | MB_TASKMODAL;
constexpr UINT kKillBoxStyle = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_TASKMODAL;

// The four digits fields and the value each holds.
struct DigitsField {
    int Id;
    std::uint32_t NotifyOptions::*Value;
    OptionsField Field;
};
constexpr std::array kDigitsFields{
    DigitsField{IDC_DAYS_IN_ADVANCE, &NotifyOptions::DaysInAdvance, OptionsField::DaysInAdvance},
    DigitsField{IDC_HOURS_BETWIXT, &NotifyOptions::HoursBetwixt, OptionsField::HoursBetwixt},
    DigitsField{IDC_START_HOUR, &NotifyOptions::StartHour, OptionsField::StartHour},
    DigitsField{IDC_STOP_HOUR, &NotifyOptions::StopHour, OptionsField::StopHour},
};

// Enabled while "Notify Only Between" is checked.
constexpr std::array kBetweenHoursControls{IDC_START_HOUR, IDC_STOP_HOUR, IDC_AND_LABEL,
                                           IDC_AM_LABEL, IDC_PM_LABEL};
// Shown in several-times-a-day mode; the once-a-day controls take their place.
constexpr std::array kSeveralTimesControls{IDC_ONLY_BETWEEN, IDC_HOURS_BETWIXT, IDC_START_HOUR,
                                           IDC_STOP_HOUR,    IDC_AM_LABEL,      IDC_PM_LABEL,
                                           IDC_AND_LABEL,    IDC_EVERY_LABEL,   IDC_HOURS_LABEL};
constexpr std::array kOnceADayControls{IDC_ONCE_A_DAY_HOUR, IDC_EVERY_DAY_AT_LABEL};

// One opening of the dialog, owned by its window from WM_INITDIALOG to
// WM_NCDESTROY. Read afresh at every opening; nothing carries over to the
// next one.
struct OptionsState {
    NotifyOptions Saved;    // as read from the settings when the dialog opened
    NotifyOptions Current;  // as the dialog shows them now
    bool NotifierRunning = false;
};

// Null only for the messages a dialog gets before WM_INITDIALOG and after
// WM_NCDESTROY.
OptionsState* StateOf(HWND dialog) {
    return reinterpret_cast<OptionsState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// --- Controls -------------------------------------------------------------

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
std::uint32_t CheckedAsFlag(HWND dialog, int id) { return IsChecked(dialog, id) ? 1 : 0; }
void SetChecked(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

template <std::size_t N>
void EnableAll(HWND dialog, const std::array<int, N>& ids, bool enable) {
    for (const int id : ids)
        EnableWindow(Control(dialog, id), enable);
}

template <std::size_t N>
void ShowAll(HWND dialog, const std::array<int, N>& ids, bool show) {
    for (const int id : ids)
        ShowWindow(Control(dialog, id), show ? SW_SHOW : SW_HIDE);
}

const DigitsField* FindDigitsField(int id) {
    for (const DigitsField& field : kDigitsFields) {
        if (field.Id == id) return &field;
    }
    return nullptr;
}

int FieldId(OptionsField field) {
    for (const DigitsField& digits : kDigitsFields) {
        if (digits.Field == field) return digits.Id;
    }
    return IDC_DAYS_IN_ADVANCE;
}

// --- Settings and the notifier ----------------------------------------------

void WriteRunNotifier(std::uint32_t run) {
    RegistryKey key = OpenSettingsKey();
    WriteSetting(key, setting::kRunNotifier, run);
}

// Waits until the notifier has handled it (or has stopped answering); a null
// `notifier` makes it go nowhere.
void Send(HWND dialog, HWND notifier, const SendToNotifier& step) {
    const LPARAM lParam =
        step.LParam ? static_cast<LPARAM>(*step.LParam) : reinterpret_cast<LPARAM>(dialog);
    SendNotifierMessage(notifier, ControlMessageNumber(step.Message), step.WParam, lParam);
}

// --- Showing the state -------------------------------------------------------

void ShowNotifierButtons(HWND dialog, bool running) {
    SetDlgItemTextA(dialog, IDC_KILL_OR_RESTART, running ? kKillText : kRestartText);
    EnableWindow(Control(dialog, IDC_CHECK_NOW), running);
}

void ShowMode(HWND dialog, bool onceADay) {
    ShowAll(dialog, kSeveralTimesControls, !onceADay);
    ShowAll(dialog, kOnceADayControls, onceADay);
}

void FillHourBox(HWND dialog, std::uint32_t selectedHour) {
    const HWND box = Control(dialog, IDC_ONCE_A_DAY_HOUR);
    for (const std::string& hour : OnceADayHourChoices()) {
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hour.c_str()));
    }
    SendMessageA(box, CB_SETCURSEL, ShownOnceADayHour(selectedHour), 0);
}

// Each field's EN_UPDATE reads the text back into its value, which it leaves
// as it was.
void ShowValues(HWND dialog, const NotifyOptions& values) {
    SetDlgItemTextA(dialog, IDC_DAYS_IN_ADVANCE, FieldText(values.DaysInAdvance).c_str());
    const bool aroundTheClock = values.Go24Hrs == 1;
    SetChecked(dialog, IDC_ONLY_BETWEEN, !aroundTheClock);
    EnableAll(dialog, kBetweenHoursControls, !aroundTheClock);
    SetDlgItemTextA(dialog, IDC_HOURS_BETWIXT, FieldText(values.HoursBetwixt).c_str());
    SetDlgItemTextA(dialog, IDC_START_HOUR, FieldText(values.StartHour).c_str());
    SetDlgItemTextA(dialog, IDC_STOP_HOUR, StopHourFieldText(values.StopHour).c_str());
    SetChecked(dialog, IDC_ON_TOP, values.NotifyOnTop != 0);
    SetChecked(dialog, IDC_SHOW_TRAY_ICON, values.ShowTrayIcon != 0);
    const bool onceADay = values.OnceADay == 1;
    SetChecked(dialog, onceADay ? IDC_ONCE_A_DAY : IDC_SEVERAL_TIMES_A_DAY, true);
    ShowMode(dialog, onceADay);
}

// Shows the first problem with the values and puts the focus on its field.
bool ValuesAreValid(HWND dialog, const OptionsState& state) {
    const std::optional<OptionsProblem> problem =
        FindOptionsProblem(state.Current, IsChecked(dialog, IDC_ONLY_BETWEEN));
    if (!problem) return true;
    const std::string text(problem->Text);
    MessageBoxA(nullptr, text.c_str(), kOptionsProblemCaption, kProblemBoxStyle);
    FocusAndSelectAll(dialog, Control(dialog, FieldId(problem->Field)));
    return false;
}

// --- Handlers ----------------------------------------------------------------

BOOL OnInitDialog(HWND dialog) {
    auto owned = std::make_unique<OptionsState>();
    OptionsState& state = *owned;
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(owned.release()));
    SetSharedDialogIcon(dialog, IDI_OPTIONS);
    GreyCloseItem(dialog);
    state.Saved = ReadNotifyOptions(OpenSettingsKey());
    state.Current = state.Saved;
    FillHourBox(dialog, state.Current.OnceADayHour);
    state.NotifierRunning = IsNotifierRunning();
    ShowNotifierButtons(dialog, state.NotifierRunning);
    ShowValues(dialog, state.Current);
    return TRUE;  // the system sets the default focus
}

// EN_UPDATE: the value the field's text stands for, when it stands for one.
void OnFieldUpdate(HWND dialog, OptionsState& state, const DigitsField& field) {
    const std::optional<std::uint32_t> value = FieldValue(
        DialogItemText(dialog, field.Id), state.Saved.*field.Value, field.Id == IDC_STOP_HOUR);
    if (value) state.Current.*field.Value = *value;
}

BOOL OnFieldNotification(HWND dialog, OptionsState& state, const DigitsField& field, int code) {
    if (code == EN_UPDATE) {
        OnFieldUpdate(dialog, state, field);
        return TRUE;
    }
    if (code == EN_SETFOCUS && field.Id != IDC_DAYS_IN_ADVANCE) {
        SelectAllText(Control(dialog, field.Id));
        return TRUE;
    }
    return FALSE;
}

void OnBetweenHoursClicked(HWND dialog, OptionsState& state) {
    const bool onlyBetween = IsChecked(dialog, IDC_ONLY_BETWEEN);
    state.Current.Go24Hrs = onlyBetween ? 0 : 1;
    EnableAll(dialog, kBetweenHoursControls, onlyBetween);
    // Enabled first: a disabled field cannot take the focus.
    if (onlyBetween) FocusAndSelectAll(dialog, Control(dialog, IDC_START_HOUR));
}

void OnModeClicked(HWND dialog, OptionsState& state) {
    state.Current.OnceADay = CheckedAsFlag(dialog, IDC_ONCE_A_DAY);
    ShowMode(dialog, state.Current.OnceADay == 1);
}

void OnHourBoxNotification(HWND dialog, OptionsState& state) {
    const LRESULT selected = SendMessageA(Control(dialog, IDC_ONCE_A_DAY_HOUR), CB_GETCURSEL, 0, 0);
    if (selected != CB_ERR) {
        state.Current.OnceADayHour =
            HourBoxValue(static_cast<std::uint32_t>(selected), state.Saved.OnceADayHour);
    }
}

// Writes and sends what changed, in the fixed order, and closes.
void OnOk(HWND dialog, OptionsState& state) {
    if (!ValuesAreValid(dialog, state)) return;
    const HWND notifier = FindNotifierWindow();
    {
        RegistryKey key = OpenSettingsKey();
        for (const OptionsStep& step :
             StepsForOk(state.Saved, state.Current, state.NotifierRunning)) {
            if (const auto* send = std::get_if<SendToNotifier>(&step)) {
                Send(dialog, notifier, *send);
            } else {
                const StoreSetting& store = std::get<StoreSetting>(step);
                key.WriteDword(store.Name, store.Value);
            }
        }
    }
    EndDialog(dialog, IDOK);
}

// Gives the notifier back what "Check For Events Now" may have sent; writes nothing.
void OnCancel(HWND dialog, OptionsState& state) {
    const HWND notifier = FindNotifierWindow();
    for (const SendToNotifier& step : StepsForCancel(state.Saved))
        Send(dialog, notifier, step);
    EndDialog(dialog, IDCANCEL);
}

// The notifier answers with the count of lines it showed (OnCountReply).
void OnCheckNow(HWND dialog, OptionsState& state) {
    const HWND notifier = FindNotifierWindow();
    if (!notifier || !ValuesAreValid(dialog, state)) return;
    for (const SendToNotifier& step : StepsForCheckNow(state.Saved, state.Current))
        Send(dialog, notifier, step);
}

void KillNotifier(HWND dialog, OptionsState& state) {
    MessageBeep(MB_ICONEXCLAMATION);
    if (MessageBoxA(nullptr, kKillQuestion, kKillCaption, kKillBoxStyle) != IDYES) return;
    SendNotifierMessage(FindNotifierWindow(), ControlMessageNumber(ControlMessage::KillNotifier),
                        kKillWParam, kKillLParam);
    state.NotifierRunning = false;
    WriteRunNotifier(0);
    ShowNotifierButtons(dialog, false);
}

// The buttons read "running" afterwards even when the start failed.
void RestartNotifier(HWND dialog, OptionsState& state) {
    state.NotifierRunning = StartNotifier();
    WaitUntilNotifierStarted(kStartedNotifierWaitMs);
    WriteRunNotifier(1);
    ShowNotifierButtons(dialog, true);
}

void OnKillOrRestart(HWND dialog, OptionsState& state) {
    if (state.NotifierRunning) {
        KillNotifier(dialog, state);
    } else {
        RestartNotifier(dialog, state);
    }
}

BOOL OnButtonClicked(HWND dialog, OptionsState& state, int id) {
    switch (id) {
        case IDC_ONLY_BETWEEN:
            OnBetweenHoursClicked(dialog, state);
            break;
        case IDC_SEVERAL_TIMES_A_DAY:
        case IDC_ONCE_A_DAY:
            OnModeClicked(dialog, state);
            break;
        case IDC_ON_TOP:
            state.Current.NotifyOnTop = CheckedAsFlag(dialog, IDC_ON_TOP);
            break;
        case IDC_SHOW_TRAY_ICON:
            state.Current.ShowTrayIcon = CheckedAsFlag(dialog, IDC_SHOW_TRAY_ICON);
            break;
        case IDC_CHECK_NOW:
            OnCheckNow(dialog, state);
            break;
        case IDC_KILL_OR_RESTART:
            OnKillOrRestart(dialog, state);
            break;
        case IDOK:
            OnOk(dialog, state);
            break;
        case IDCANCEL:  // also the Escape key
            OnCancel(dialog, state);
            break;
        default:
            return FALSE;
    }
    return TRUE;
}

BOOL OnCommand(HWND dialog, OptionsState& state, int id, int code) {
    if (const DigitsField* field = FindDigitsField(id)) {
        return OnFieldNotification(dialog, state, *field, code);
    }
    if (id == IDC_ONCE_A_DAY_HOUR) {
        OnHourBoxNotification(dialog, state);
        return TRUE;
    }
    return code == BN_CLICKED && OnButtonClicked(dialog, state, id);
}

// ControlMessage::NotifyNow from the notifier: how many lines its check showed.
BOOL OnCountReply(HWND dialog, WPARAM linesFound) {
    SetDlgItemTextA(dialog, IDC_COUNT_TEXT,
                    CountReplyText(static_cast<std::uint32_t>(linesFound)).c_str());
    return TRUE;
}

bool IsCountReply(UINT message) {
    const UINT notifyNow = ControlMessageNumber(ControlMessage::NotifyNow);
    return notifyNow != 0 && message == notifyNow;
}

void OnNcDestroy(HWND dialog) {
    const std::unique_ptr<OptionsState> owned(StateOf(dialog));
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return OnInitDialog(dialog);
    if (!StateOf(dialog)) return FALSE;
    if (IsCountReply(message)) return OnCountReply(dialog, wParam);
    switch (message) {
        case WM_COMMAND:
            return OnCommand(dialog, *StateOf(dialog), LOWORD(wParam), HIWORD(wParam));
        case WM_NCDESTROY:
            OnNcDestroy(dialog);
            return FALSE;
    }
    return FALSE;
}
}  // namespace

void ShowNotificationOptions(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NOTIFICATION_OPTIONS), owner,
                    OptionsProc, 0);
}
