// The notification options dialog as a user meets it, and the two programs
// together: the main program started in a fresh program folder, its options
// dialog opened from the main menu and driven through its controls. In the
// notifier's place runs either the notifier spy, which writes down every
// message the dialog sends it, or the real notifier.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "event_dates.h"
#include "gdi_guards.h"
#include "notifier_check_timer.h"
#include "notifier_spy.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "unique_handle.h"

namespace {

constexpr char kDialogClass[] = "#32770";
constexpr char kOptionsCaption[] = "Notification Options";
constexpr char kProblemCaption[] = "Try again";
constexpr char kKillCaption[] = "Birthday 'Quillon Alert!";

// The main menu's buttons, and the events editor's controls.
constexpr int kOptionsButton = 102;
constexpr int kEditorButton = 101;
constexpr int kEditorAddEvent = 202;
constexpr int kEditorDone = 204;
constexpr int kEditorSave = 301;
constexpr int kEditorLastName = 302;
constexpr int kEditorFirstName = 303;
constexpr int kEditorMonth = 304;
constexpr int kEditorYear = 306;
constexpr int kEditorDay = 311;
constexpr int kEditorDescription = 312;

// The options dialog's controls.
constexpr int kDays = 405;
constexpr int kOnlyBetween = 406;
constexpr int kPmLabel = 407;
constexpr int kHours = 408;
constexpr int kStopHour = 409;
constexpr int kStartHour = 410;
constexpr int kAmLabel = 411;
constexpr int kAndLabel = 412;
constexpr int kCheckNow = 413;
constexpr int kKillOrRestart = 414;
constexpr int kOnTop = 415;
constexpr int kCount = 416;
constexpr int kHourBox = 419;
constexpr int kEveryDayAtLabel = 420;
constexpr int kSeveralTimes = 421;
constexpr int kOnceADay = 422;
constexpr int kTrayIcon = 424;
constexpr int kEveryLabel = 425;
constexpr int kHoursLabel = 426;

const std::vector<int> kSeveralTimesControls = {kOnlyBetween, kHours,      kStartHour,
                                                kStopHour,    kAmLabel,    kPmLabel,
                                                kAndLabel,    kEveryLabel, kHoursLabel};
const std::vector<int> kOnceADayControls = {kHourBox, kEveryDayAtLabel};
const std::vector<int> kBetweenHoursControls = {kStartHour, kStopHour, kAndLabel, kAmLabel,
                                                kPmLabel};

const std::vector<DwordSetting> kOptionSettings = {
    setting::kDaysInAdvance, setting::kHoursBetwixt, setting::kStartHour,
    setting::kStopHour,      setting::kGo24Hrs,      setting::kNotifyOnTop,
    setting::kShowTrayIcon,  setting::kOnceADay,     setting::kOnceADayHour};

bool NotifierRunning() {
    return UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName)).IsValid();
}

// The control of another process that has the keyboard focus.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool WholeTextSelected(HWND edit) {
    const LRESULT selection = SendMessageA(edit, EM_GETSEL, 0, 0);
    const LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    return LOWORD(selection) == 0 && HIWORD(selection) == length;
}

std::string ComboSelectionText(HWND box) {
    const LRESULT selected = SendMessageW(box, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return {};
    const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, selected, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return std::string(text.begin(), text.end());  // the hour texts are plain ASCII
}

// The main program's icon (resource 1), a cake, is mostly dark red; the
// options icon (resource 2), an alarm clock, has none of it.
constexpr COLORREF kCakeRed = RGB(128, 0, 0);

// How many pixels of the little icon at the left of a window's title bar
// show `colour`.
int CaptionIconPixelsOf(HWND window, COLORREF colour) {
    RECT place{};
    GetWindowRect(window, &place);
    const int border = GetSystemMetrics(SM_CXFIXEDFRAME);
    const int side = GetSystemMetrics(SM_CYCAPTION);
    const WindowDc screen(nullptr);
    int count = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            count +=
                GetPixel(screen.get(), place.left + border + x, place.top + border + y) == colour;
        }
    }
    return count;
}

class OptionsEndToEnd : public testing::Test {
public:
    HWND Item(int id) const { return GetDlgItem(options_, id); }

    // A click on a check box or radio button, as the mouse gives it.
    void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // What the user's typing leaves in a field.
    void Type(int id, const std::string& text) const {
        SendMessageA(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    std::string FieldText(int id) const { return EditControlText(Item(id)); }

protected:
    void SetUp() override {
        DeleteUserKey(kSettingsKeyPath);
        DeleteUserValue(kAutostartKeyPath, kAutostartValueName);
        // A notifier left from elsewhere (Wine starts the one its Run value
        // names) would be taken for ours.
        EndAnyRunningNotifier();
        ASSERT_TRUE(WaitUntil([] { return !NotifierRunning(); })) << "a notifier still runs";
        ASSERT_EQ(FindTopWindow(0, kDialogClass, kMainMenuCaption), nullptr)
            << "a main program still runs";
        // A later run: the welcome was shown by an earlier one.
        StoreRawValue(kSettingsKeyPath, setting::kVersionName, REG_SZ, std::string("1.0\0", 4));
        folder_.WriteEventsFile(kHeader);
    }

    void TearDown() override {
        desk_.reset();
        notifier_.reset();
        EndAnyRunningNotifier();
    }

    // The spy takes the notifier's file name in the folder, so that the main
    // program finds it running and starts nothing else on its way out.
    void StartSpy() {
        ASSERT_TRUE(CopyFileA(BesideThisProgram("notifier_spy.exe").c_str(),
                              folder_.Notifier().c_str(), FALSE));
        StartNotifier();
    }

    void StartNotifier() {
        notifier_.emplace(folder_.Notifier());
        notifierWindow_ = WaitForTopWindow(notifier_->ProcessId(), kNotifierWindowClass);
        ASSERT_NE(notifierWindow_, nullptr) << "no notifier window";
        ASSERT_TRUE(WaitUntil(NotifierRunning));
    }

    void OpenMainMenu() {
        desk_.emplace(folder_.Desk());
        menu_ = WaitForShownDialog(desk_->ProcessId(), kMainMenuCaption);
        ASSERT_NE(menu_, nullptr) << "no main menu";
    }

    void OpenOptions() {
        if (!desk_) OpenMainMenu();
        ASSERT_NE(menu_, nullptr);
        PressButton(menu_, kOptionsButton);
        options_ = WaitForShownDialog(desk_->ProcessId(), kOptionsCaption);
        ASSERT_NE(options_, nullptr) << "no options dialog";
    }

    void SelectHour(int hour) const {
        SendMessageA(Item(kHourBox), CB_SETCURSEL, static_cast<WPARAM>(hour), 0);
        SendMessageA(options_, WM_COMMAND, MAKEWPARAM(kHourBox, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(kHourBox)));
    }

    // Presses a button and waits until the dialog has closed: by then every
    // message it sends has been handled.
    void CloseWith(int buttonId) {
        PressButton(options_, buttonId);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options_); })) << "the dialog stays open";
    }

    void LeaveMainMenu() {
        PressButton(menu_, IDCANCEL);
        EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
    }

    // The control messages the spy received, in order, each as
    // "name wParam lParam" with the dialog's window handle written "dialog".
    std::vector<std::string> SpyRecord() const {
        std::string dialog = " ";
        dialog += std::to_string(reinterpret_cast<ULONG_PTR>(options_));
        std::vector<std::string> lines;
        std::ifstream record(folder_.File(kSpyRecordFile));
        for (std::string line; std::getline(record, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("bdayquillon_", 0) != 0) continue;
            if (line.size() > dialog.size() &&
                line.compare(line.size() - dialog.size(), dialog.size(), dialog) == 0) {
                line.replace(line.size() - dialog.size(), dialog.size(), " dialog");
            }
            lines.push_back(line);
        }
        return lines;
    }

    // The option settings that are stored, as "name=value".
    static std::vector<std::string> StoredOptions() {
        std::vector<std::string> stored;
        for (const DwordSetting& option : kOptionSettings) {
            if (const auto value = StoredDword(option.Name)) {
                stored.push_back(std::string(option.Name) + "=" + std::to_string(*value));
            }
        }
        return stored;
    }

    ProgramFolder folder_;
    std::optional<RunningProgram> notifier_;
    std::optional<RunningProgram> desk_;
    HWND notifierWindow_ = nullptr;
    HWND menu_ = nullptr;
    HWND options_ = nullptr;
};

using Lines = std::vector<std::string>;

// --- What the dialog shows ---------------------------------------------------

TEST_F(OptionsEndToEnd, AFreshInstallationShowsTheDefaults) {
    StartSpy();
    OpenOptions();

    EXPECT_EQ(FieldText(kDays), "7");
    EXPECT_TRUE(Checked(kSeveralTimes));
    EXPECT_FALSE(Checked(kOnceADay));
    EXPECT_EQ(FieldText(kHours), "2");
    EXPECT_FALSE(Checked(kOnlyBetween));
    EXPECT_EQ(FieldText(kStartHour), "8");
    EXPECT_EQ(FieldText(kStopHour), "8") << "stop hour 20";
    for (const int id : kBetweenHoursControls)
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    EXPECT_EQ(ComboSelectionText(Item(kHourBox)), "12:00 PM");
    EXPECT_EQ(SendMessageW(Item(kHourBox), CB_GETCOUNT, 0, 0), 24);
    EXPECT_TRUE(Checked(kOnTop));
    EXPECT_TRUE(Checked(kTrayIcon));
    for (const int id : kSeveralTimesControls)
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
    for (const int id : kOnceADayControls)
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;

    EXPECT_EQ(ControlText(options_, kKillOrRestart), "Kill Notifer");
    EXPECT_TRUE(IsWindowEnabled(Item(kCheckNow)));
    EXPECT_EQ(ControlText(options_, kCount), "");
    const HMENU windowMenu = GetSystemMenu(options_, FALSE);
    EXPECT_TRUE(GetMenuState(windowMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{}) << "OK without changes only closes";
    EXPECT_EQ(StoredOptions(), Lines{});
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, StoredSettingsAreShownAndTheModesSwapTheirRows) {
    StoreDword(setting::kDaysInAdvance.Name, 30);
    StoreDword(setting::kHoursBetwixt.Name, 3);
    StoreDword(setting::kStartHour.Name, 9);
    StoreDword(setting::kStopHour.Name, 22);
    StoreDword(setting::kGo24Hrs.Name, 0);
    StoreDword(setting::kNotifyOnTop.Name, 0);
    StoreDword(setting::kShowTrayIcon.Name, 0);
    StoreDword(setting::kOnceADay.Name, 1);
    StoreDword(setting::kOnceADayHour.Name, 7);
    StartSpy();
    OpenOptions();

    EXPECT_EQ(FieldText(kDays), "30");
    EXPECT_EQ(FieldText(kHours), "3");
    EXPECT_EQ(FieldText(kStartHour), "9");
    EXPECT_EQ(FieldText(kStopHour), "10");
    EXPECT_TRUE(Checked(kOnlyBetween));
    for (const int id : kBetweenHoursControls)
        EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    EXPECT_FALSE(Checked(kOnTop));
    EXPECT_FALSE(Checked(kTrayIcon));
    EXPECT_TRUE(Checked(kOnceADay));
    EXPECT_EQ(ComboSelectionText(Item(kHourBox)), "7:00 AM");
    for (const int id : kSeveralTimesControls)
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;
    for (const int id : kOnceADayControls)
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;

    Click(kSeveralTimes);
    for (const int id : kSeveralTimesControls)
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
    for (const int id : kOnceADayControls)
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;

    // Unchecking "Notify Only Between" greys its fields; checking it again
    // puts the focus into the start hour with its text selected.
    Click(kOnlyBetween);
    for (const int id : kBetweenHoursControls)
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    Click(kOnlyBetween);
    EXPECT_TRUE(IsWindowEnabled(Item(kStartHour)));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(options_) == Item(kStartHour); }));
    EXPECT_TRUE(WholeTextSelected(Item(kStartHour)));

    CloseWith(IDCANCEL);
    EXPECT_EQ(SpyRecord(), (Lines{"bdayquillon_ontop 0 dialog", "bdayquillon_daysinadv 30 dialog"}))
        << "Cancel sends back the stored values";
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, WithNoNotifierRunningItOffersTheRestartAndNoCheck) {
    OpenOptions();
    EXPECT_EQ(ControlText(options_, kKillOrRestart), "Restart Notifer");
    EXPECT_FALSE(IsWindowEnabled(Item(kCheckNow)));
    CloseWith(IDCANCEL);
    PressButton(menu_, IDCANCEL);
    EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
}

TEST_F(OptionsEndToEnd, TheMainMenuTakesItsIconBackWhenTheDialogCloses) {
    StartSpy();
    OpenMainMenu();
    EXPECT_TRUE(WaitUntil([&] { return CaptionIconPixelsOf(menu_, kCakeRed) > 0; }));
    OpenOptions();
    EXPECT_TRUE(WaitUntil([&] { return CaptionIconPixelsOf(options_, kCakeRed) == 0; }));
    CloseWith(IDCANCEL);
    EXPECT_TRUE(WaitUntil([&] { return CaptionIconPixelsOf(menu_, kCakeRed) > 0; }, 3s))
        << "the main menu shows the cake again";
    LeaveMainMenu();
}

// --- What OK, Check For Events Now and Cancel send and write ----------------

TEST_F(OptionsEndToEnd, OnlyTheTopmostBoxSendsOnTopAndNoNewTimer) {
    StartSpy();
    OpenOptions();
    Click(kOnTop);
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{"bdayquillon_ontop 0 dialog"});
    EXPECT_EQ(StoredOptions(), Lines{"Notify On Top=0"});
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, SwitchingToOnceADaySendsTheNewTimerWithTheSelectedHour) {
    StartSpy();
    OpenOptions();
    Click(kOnceADay);
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{"bdayquillon_setnewtimer 1 12"});
    EXPECT_EQ(StoredOptions(), Lines{"Once A Day=1"});
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, OnlyTheHourInSeveralTimesModeIsWrittenAndNotSent) {
    StartSpy();
    OpenOptions();
    SelectHour(9);
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{});
    EXPECT_EQ(StoredOptions(), Lines{"Once A Day Hour=9"});
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, OnlyTheTrayBoxSendsOnlyTheTrayIcon) {
    StartSpy();
    OpenOptions();
    Click(kTrayIcon);
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{"bdayquillon_trayicon 0 dialog"});
    EXPECT_EQ(StoredOptions(), Lines{"Show Tray Icon=0"});
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, EverythingChangedIsSentAndWrittenInTheFixedOrder) {
    StartSpy();
    OpenOptions();
    Click(kOnlyBetween);
    Type(kStartHour, "9");
    Type(kStopHour, "9");
    Type(kHours, "3");
    Type(kDays, "14");
    Click(kOnTop);
    Click(kTrayIcon);
    SelectHour(6);
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), (Lines{
                               "bdayquillon_daysinadv 14 dialog",
                               "bdayquillon_hoursbtwxt 3 dialog",
                               "bdayquillon_starthour 9 dialog",
                               "bdayquillon_stophour 21 dialog",
                               "bdayquillon_go24hrs 0 dialog",
                               "bdayquillon_ontop 0 dialog",
                               "bdayquillon_setnewtimer 0 6",
                               "bdayquillon_trayicon 0 dialog",
                           }));
    EXPECT_EQ(StoredOptions(),
              (Lines{"Days In Advance=14", "Hours Betwixt=3", "Start Hour=9", "Stop Hour=21",
                     "Go 24 Hrs=0", "Notify On Top=0", "Show Tray Icon=0", "Once A Day Hour=6"}));
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, CheckNowSendsTheNewDaysAndCancelSendsTheOldOnesBack) {
    StartSpy();
    OpenOptions();
    Type(kDays, "30");
    PressButton(options_, kCheckNow);
    ASSERT_TRUE(WaitUntil([&] { return SpyRecord().size() == 2; }));
    CloseWith(IDCANCEL);
    EXPECT_EQ(SpyRecord(), (Lines{
                               "bdayquillon_daysinadv 30 dialog",
                               "bdayquillon_notifynow 0 dialog",
                               "bdayquillon_ontop 1 dialog",
                               "bdayquillon_daysinadv 7 dialog",
                           }));
    EXPECT_EQ(StoredOptions(), Lines{}) << "nothing is written";
    LeaveMainMenu();
}

// Were the empty field read as 0, OK would refuse it.
TEST_F(OptionsEndToEnd, AnEmptiedDaysFieldKeepsThePreviousValue) {
    StartSpy();
    OpenOptions();
    Type(kDays, "");
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{});
    EXPECT_EQ(StoredOptions(), Lines{});
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, ANotifierThatStoppedAnsweringDoesNotFreezeTheDialog) {
    StartSpy();
    OpenOptions();
    // The spy sleeps without looking at its messages; after five seconds of
    // that the system counts it as hung.
    PostMessageA(notifierWindow_, kSpyHangMessage, 0, 60000);
    ASSERT_TRUE(WaitUntil([&] { return IsHungAppWindow(notifierWindow_) != FALSE; }, 20s));
    Click(kOnTop);
    Type(kDays, "9");
    PressButton(options_, IDOK);
    // A dialog that waited for the notifier would still be open: the spy
    // sleeps far longer than this wait.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options_); }))
        << "the dialog waits for the hung notifier";
    EXPECT_EQ(SpyRecord(), Lines{}) << "the spy still sleeps";
    EXPECT_EQ(StoredOptions(), (Lines{"Days In Advance=9", "Notify On Top=0"}));
    LeaveMainMenu();
}

// --- Validation ------------------------------------------------------------

struct ValidationCase {
    const char* Name;
    std::function<void(OptionsEndToEnd&)> Enter;
    const char* Problem;  // null: accepted
    int Field;
};

class Validation : public OptionsEndToEnd, public testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, RefusesWithItsMessageAndFocusOrAccepts) {
    const ValidationCase& row = GetParam();
    StartSpy();
    OpenOptions();
    row.Enter(*this);
    PressButton(options_, IDOK);
    if (!row.Problem) {
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(options_); })) << "accepted";
        LeaveMainMenu();
        return;
    }
    const HWND box = WaitForMessageBox(desk_->ProcessId(), kProblemCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), row.Problem);
    EXPECT_FALSE(IsWindowEnabled(options_)) << "the dialog waits for the answer";
    AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(options_) == Item(row.Field); }))
        << "focus on " << row.Field;
    EXPECT_TRUE(WholeTextSelected(Item(row.Field)));
    EXPECT_TRUE(IsWindow(options_)) << "the dialog stays open";
    EXPECT_EQ(StoredOptions(), Lines{});
    EXPECT_EQ(SpyRecord(), Lines{});
    CloseWith(IDCANCEL);
    LeaveMainMenu();
}

ValidationCase Days(const char* name, const char* days, bool accepted) {
    return {name, [=](OptionsEndToEnd& dialog) { dialog.Type(kDays, days); },
            accepted ? nullptr : "Invalid value for notify days", kDays};
}

// "Notify Only Between" checked, then the three fields typed.
ValidationCase Between(const char* name, const char* start, const char* stopField,
                       const char* hours, const char* problem, int field) {
    return {name,
            [=](OptionsEndToEnd& dialog) {
                dialog.Click(kOnlyBetween);
                dialog.Type(kStartHour, start);
                dialog.Type(kStopHour, stopField);
                dialog.Type(kHours, hours);
            },
            problem, field};
}

INSTANTIATE_TEST_SUITE_P(
    , Validation,
    testing::Values(
        Days("Days0", "0", false), Days("Days365", "365", false), Days("Days1", "1", true),
        Days("Days364", "364", true), Between("Every11Between8And8", "8", "8", "11", nullptr, 0),
        Between("Every12Between8And8", "8", "8", "12", "Invalid value for notify hours", kHours),
        Between("Start12Stop0", "12", "0", "1", "Invalid value for start notify hour", kStartHour),
        Between("Start13", "13", "8", "1", "Invalid value for start notify hour", kStartHour),
        Between("StopField13", "8", "13", "1", "Invalid value for stop notify hour", kStopHour),
        ValidationCase{"HiddenHoursInOnceADayMode",
                       [](OptionsEndToEnd& dialog) {
                           dialog.Type(kHours, "0");
                           dialog.Click(kOnceADay);
                       },
                       "Invalid value for notify hours", kHours}),
    [](const testing::TestParamInfo<ValidationCase>& info) {
        return std::string(info.param.Name);
    });

// --- With the real notifier ------------------------------------------------

// Two events in the coming week, and the last check just now, so that the
// notifier shows nothing until it is asked.
class WithTheNotifier : public OptionsEndToEnd {
protected:
    void WriteTwoEventsCheckedJustNow() {
        folder_.WriteEventsFile(
            std::string(kHeader) + EventRecord("Ann", "Lee", "Birthday", DaysFromToday(1), 1990) +
            "\r\n" + EventRecord("Bob", "Marsh", "Birthday", DaysFromToday(3), 1980) + "\r\n");
        StoreDword(setting::kLastNotify.Name, static_cast<std::uint32_t>(std::time(nullptr)));
    }

    HWND WaitForAlert(const std::string& caption) {
        return WaitForTopWindow(notifier_->ProcessId(), kDialogClass, caption);
    }
};

TEST_F(WithTheNotifier, CheckForEventsNowShowsTheAlertAtOnceAndTheCount) {
    WriteTwoEventsCheckedJustNow();
    StartNotifier();
    OpenOptions();
    // The notifier has taken its schedule: its first check lies ahead.
    ASSERT_TRUE(WaitUntil([&] { return CheckArmedForLater(notifierWindow_); }))
        << "a check is due before it is asked for";
    ASSERT_EQ(FindTopWindow(notifier_->ProcessId(), kDialogClass), nullptr)
        << "nothing is due before the check is asked for";

    PressButton(options_, kCheckNow);
    const HWND alert = WaitForAlert("2 events approaching!");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(options_, kCount) == "2 birthdays shown"; }))
        << ControlText(options_, kCount);
    PressButton(alert, IDOK);

    CloseWith(IDCANCEL);
    LeaveMainMenu();
}

TEST_F(WithTheNotifier, KillEndsTheNotifierForGoodAndRestartBringsItBack) {
    StartNotifier();
    OpenOptions();
    EXPECT_EQ(ControlText(options_, kKillOrRestart), "Kill Notifer");

    // No leaves everything as it was.
    PressButton(options_, kKillOrRestart);
    HWND question = WaitForMessageBox(desk_->ProcessId(), kKillCaption);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question),
              "Are you sure you want to do this|\r\nIf you choose \"Yes\", the notifier will exit "
              "and you will NOT be notified of upcoming birthdays until you manually restart the "
              "notifier from here!!!\r\n\r\nI beg you to reconsider.");
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    ASSERT_TRUE(PostedMessagesHandled(Item(kKillOrRestart)));
    EXPECT_TRUE(notifier_->IsRunning());
    EXPECT_EQ(ControlText(options_, kKillOrRestart), "Kill Notifer");
    EXPECT_EQ(StoredDword(setting::kRunNotifier.Name), std::nullopt);

    PressButton(options_, kKillOrRestart);
    question = WaitForMessageBox(desk_->ProcessId(), kKillCaption);
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDYES);
    EXPECT_EQ(notifier_->WaitForExit(10s), 0ul) << "the notifier ends";
    EXPECT_TRUE(
        WaitUntil([&] { return ControlText(options_, kKillOrRestart) == "Restart Notifer"; }));
    // The dialog changes the button's text first and the other button's state after.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(Item(kCheckNow)); }));
    EXPECT_EQ(StoredDword(setting::kRunNotifier.Name), 0u);

    // Cancel does not undo the kill, and leaving does not start the notifier.
    CloseWith(IDCANCEL);
    LeaveMainMenu();
    EXPECT_TRUE(ProcessesOf(folder_.Notifier()).empty()) << "a notifier was started";

    // The next run offers the restart, which starts the notifier and waits for it.
    desk_.reset();
    OpenOptions();
    EXPECT_EQ(ControlText(options_, kKillOrRestart), "Restart Notifer");
    EXPECT_FALSE(IsWindowEnabled(Item(kCheckNow)));
    PressButton(options_, kKillOrRestart);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(options_, kKillOrRestart) == "Kill Notifer"; }));
    EXPECT_NE(FindWindowA(kNotifierWindowClass, nullptr), nullptr)
        << "its window exists once the button changes";
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(Item(kCheckNow)) != FALSE; }));
    EXPECT_EQ(StoredDword(setting::kRunNotifier.Name), 1u);
    CloseWith(IDCANCEL);
    LeaveMainMenu();
}

// The road of one event: typed into the events editor, written to
// the events file, and announced by the notifier when asked to check.
TEST_F(WithTheNotifier, AnEventAddedInTheEditorIsAnnouncedAfterCheckForEventsNow) {
    StoreDword(setting::kLastNotify.Name, static_cast<std::uint32_t>(std::time(nullptr)));
    StartNotifier();
    OpenMainMenu();
    PressButton(menu_, kEditorButton);
    const HWND editor = WaitForShownDialog(desk_->ProcessId(), "0 Events");
    ASSERT_NE(editor, nullptr) << "the main menu opened no events editor";

    const CalendarDate tomorrow = DaysFromToday(1);
    const auto item = [&](int id) { return GetDlgItem(editor, id); };
    const auto setText = [&](int id, const std::string& text) {
        SendMessageA(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(kEditorAddEvent, BN_CLICKED),
                 reinterpret_cast<LPARAM>(item(kEditorAddEvent)));
    setText(kEditorFirstName, "Cy");
    setText(kEditorLastName, "Jones");
    setText(kEditorDescription, "Birthday");
    // The count of years is taken in the current year, also for an event on 1 January.
    setText(kEditorYear, std::to_string(DaysFromToday(0).Year - 41));
    SendMessageA(item(kEditorMonth), CB_SETCURSEL, static_cast<WPARAM>(tomorrow.Month - 1), 0);
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(kEditorMonth, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(item(kEditorMonth)));
    SendMessageA(item(kEditorDay), CB_SETCURSEL, static_cast<WPARAM>(tomorrow.Day - 1), 0);
    PressButton(editor, kEditorSave);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(editor) == "1 Event"; })) << WindowText(editor);
    PressButton(editor, kEditorDone);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));

    OpenOptions();
    PressButton(options_, kCheckNow);
    const HWND alert = WaitForAlert("1 event approaching!");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(ListBoxLines(GetDlgItem(alert, 101)), Lines{"Cy Jones's 41st Birthday is tomorrow!"});
    PressButton(alert, IDOK);
    CloseWith(IDCANCEL);
    LeaveMainMenu();
}

}  // namespace
