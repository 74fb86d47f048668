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

#include "captions.h"
#include "child_process.h"
#include "desk/resource.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "event_dates.h"
#include "field_input.h"
#include "file_system_path.h"
#include "gdi_guards.h"
#include "herald/resource.h"
#include "notifier_check_timer.h"
#include "notifier_spy.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {

constexpr char kProblemCaption[] = "Try again";
constexpr char kKillCaption[] = "Birthday 'Quillon Alert!";

const std::vector<int> kSeveralTimesControls = {
    IDC_ONLY_BETWEEN, IDC_HOURS_BETWIXT, IDC_START_HOUR,  IDC_STOP_HOUR,  IDC_AM_LABEL,
    IDC_PM_LABEL,     IDC_AND_LABEL,     IDC_EVERY_LABEL, IDC_HOURS_LABEL};
const std::vector<int> kOnceADayControls = {IDC_ONCE_A_DAY_HOUR, IDC_EVERY_DAY_AT_LABEL};
const std::vector<int> kBetweenHoursControls = {IDC_START_HOUR, IDC_STOP_HOUR, IDC_AND_LABEL,
                                                IDC_AM_LABEL, IDC_PM_LABEL};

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

    // Replaces a field's text key by key, as the user's typing does.
    void Type(int id, const std::string& text) const { TypeInto(options_, id, text); }
    std::string FieldText(int id) const { return EditControlText(Item(id)); }

    // A pick of the hour box with its keys. The box shows only in once-a-day
    // mode: in the other mode the user switches to it, picks and switches back.
    void SelectHour(int hour) const {
        const bool shown = IsWindowVisible(Item(IDC_ONCE_A_DAY_HOUR));
        if (!shown) Click(IDC_ONCE_A_DAY);
        PickItem(options_, IDC_ONCE_A_DAY_HOUR, hour);
        if (!shown) Click(IDC_SEVERAL_TIMES_A_DAY);
    }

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
        MarkWelcomeShown();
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
        ASSERT_TRUE(CopyFileW(WideFromUtf8(BesideThisProgram("notifier_spy.exe")).c_str(),
                              WideFromUtf8(folder_.Notifier()).c_str(), FALSE));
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
        PressButton(menu_, IDC_NOTIFICATION_OPTIONS);
        options_ = WaitForShownDialog(desk_->ProcessId(), kOptionsCaption);
        ASSERT_NE(options_, nullptr) << "no options dialog";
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
        std::ifstream record(FileSystemPath(folder_.File(kSpyRecordFile)));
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

    EXPECT_EQ(FieldText(IDC_DAYS_IN_ADVANCE), "7");
    EXPECT_TRUE(Checked(IDC_SEVERAL_TIMES_A_DAY));
    EXPECT_FALSE(Checked(IDC_ONCE_A_DAY));
    EXPECT_EQ(FieldText(IDC_HOURS_BETWIXT), "2");
    EXPECT_FALSE(Checked(IDC_ONLY_BETWEEN));
    EXPECT_EQ(FieldText(IDC_START_HOUR), "8");
    EXPECT_EQ(FieldText(IDC_STOP_HOUR), "8") << "stop hour 20";
    for (const int id : kBetweenHoursControls)
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    EXPECT_EQ(ComboSelectionText(Item(IDC_ONCE_A_DAY_HOUR)), "12:00 PM");
    EXPECT_EQ(SendMessageW(Item(IDC_ONCE_A_DAY_HOUR), CB_GETCOUNT, 0, 0), 24);
    EXPECT_TRUE(Checked(IDC_ON_TOP));
    EXPECT_TRUE(Checked(IDC_SHOW_TRAY_ICON));
    for (const int id : kSeveralTimesControls)
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
    for (const int id : kOnceADayControls)
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;

    EXPECT_EQ(ControlText(options_, IDC_KILL_OR_RESTART), "Kill Notifer");
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_CHECK_NOW)));
    EXPECT_EQ(ControlText(options_, IDC_COUNT_TEXT), "");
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

    EXPECT_EQ(FieldText(IDC_DAYS_IN_ADVANCE), "30");
    EXPECT_EQ(FieldText(IDC_HOURS_BETWIXT), "3");
    EXPECT_EQ(FieldText(IDC_START_HOUR), "9");
    EXPECT_EQ(FieldText(IDC_STOP_HOUR), "10");
    EXPECT_TRUE(Checked(IDC_ONLY_BETWEEN));
    for (const int id : kBetweenHoursControls)
        EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    EXPECT_FALSE(Checked(IDC_ON_TOP));
    EXPECT_FALSE(Checked(IDC_SHOW_TRAY_ICON));
    EXPECT_TRUE(Checked(IDC_ONCE_A_DAY));
    EXPECT_EQ(ComboSelectionText(Item(IDC_ONCE_A_DAY_HOUR)), "7:00 AM");
    for (const int id : kSeveralTimesControls)
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;
    for (const int id : kOnceADayControls)
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;

    Click(IDC_SEVERAL_TIMES_A_DAY);
    for (const int id : kSeveralTimesControls)
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
    for (const int id : kOnceADayControls)
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;

    // Unchecking "Notify Only Between" greys its fields; checking it again
    // puts the focus into the start hour with its text selected.
    Click(IDC_ONLY_BETWEEN);
    for (const int id : kBetweenHoursControls)
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    Click(IDC_ONLY_BETWEEN);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_START_HOUR)));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(options_) == Item(IDC_START_HOUR); }));
    EXPECT_TRUE(WholeTextSelected(Item(IDC_START_HOUR)));

    CloseWith(IDCANCEL);
    EXPECT_EQ(SpyRecord(), (Lines{"bdayquillon_ontop 0 dialog", "bdayquillon_daysinadv 30 dialog"}))
        << "Cancel sends back the stored values";
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, WithNoNotifierRunningItOffersTheRestartAndNoCheck) {
    OpenOptions();
    EXPECT_EQ(ControlText(options_, IDC_KILL_OR_RESTART), "Restart Notifer");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_CHECK_NOW)));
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

// One change, then OK: only what changed is written, and only what the
// notifier must hear is sent.
struct OneChangeCase {
    const char* Name;
    std::function<void(OptionsEndToEnd&)> Change;
    Lines Sent;
    Lines Written;
};

class OneChange : public OptionsEndToEnd, public testing::WithParamInterface<OneChangeCase> {};

TEST_P(OneChange, IsWrittenAndSentAlone) {
    const OneChangeCase& row = GetParam();
    StartSpy();
    OpenOptions();
    row.Change(*this);
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), row.Sent);
    EXPECT_EQ(StoredOptions(), row.Written);
    LeaveMainMenu();
}

INSTANTIATE_TEST_SUITE_P(
    , OneChange,
    testing::Values(OneChangeCase{"TheTopmostBoxSendsOnTopAndNoNewTimer",
                                  [](OptionsEndToEnd& dialog) { dialog.Click(IDC_ON_TOP); },
                                  {"bdayquillon_ontop 0 dialog"},
                                  {"Notify On Top=0"}},
                    OneChangeCase{"OnceADaySendsTheNewTimerWithTheSelectedHour",
                                  [](OptionsEndToEnd& dialog) { dialog.Click(IDC_ONCE_A_DAY); },
                                  {"bdayquillon_setnewtimer 1 12"},
                                  {"Once A Day=1"}},
                    OneChangeCase{"TheHourInSeveralTimesModeIsWrittenAndNotSent",
                                  [](OptionsEndToEnd& dialog) { dialog.SelectHour(9); },
                                  {},
                                  {"Once A Day Hour=9"}},
                    OneChangeCase{"TheTrayBoxSendsOnlyTheTrayIcon",
                                  [](OptionsEndToEnd& dialog) { dialog.Click(IDC_SHOW_TRAY_ICON); },
                                  {"bdayquillon_trayicon 0 dialog"},
                                  {"Show Tray Icon=0"}},
                    // Were the empty field read as 0, OK would refuse it.
                    OneChangeCase{
                        "AnEmptiedDaysFieldKeepsThePreviousValue",
                        [](OptionsEndToEnd& dialog) { dialog.Type(IDC_DAYS_IN_ADVANCE, ""); },
                        {},
                        {}}),
    [](const testing::TestParamInfo<OneChangeCase>& info) { return std::string(info.param.Name); });

// Stored numbers longer than the four characters a typed number is read from
// are shown whole; OK without a change leaves them, and the notifier, alone.
TEST_F(OptionsEndToEnd, OkWithoutAChangeWritesAndSendsNothingWhateverIsStored) {
    const Lines stored = {"Days In Advance=364", "Hours Betwixt=10000", "Start Hour=12345",
                          "Stop Hour=100000",    "Go 24 Hrs=1",         "Notify On Top=1",
                          "Show Tray Icon=1",    "Once A Day=0",        "Once A Day Hour=12"};
    StoreDword(setting::kNotifyOnTop.Name, 1);
    StoreDword(setting::kDaysInAdvance.Name, 364);
    StoreDword(setting::kHoursBetwixt.Name, 10000);
    StoreDword(setting::kStartHour.Name, 12345);
    StoreDword(setting::kStopHour.Name, 100000);
    StoreDword(setting::kGo24Hrs.Name, 1);
    StoreDword(setting::kShowTrayIcon.Name, 1);
    StoreDword(setting::kOnceADay.Name, 0);
    StoreDword(setting::kOnceADayHour.Name, 12);
    ASSERT_EQ(StoredOptions(), stored);
    StartSpy();
    OpenOptions();
    EXPECT_EQ(FieldText(IDC_START_HOUR), "12345");
    EXPECT_EQ(FieldText(IDC_HOURS_BETWIXT), "10000");
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{});
    EXPECT_EQ(StoredOptions(), stored);

    // Nor does tabbing through every control on the way to OK, in once-a-day
    // mode at an hour the box shows as another (24, midnight, shows as 0).
    StoreDword(setting::kOnceADay.Name, 1);
    StoreDword(setting::kOnceADayHour.Name, 24);
    OpenOptions();
    for (int tab = 0; tab < 20; ++tab)
        ASSERT_TRUE(PressTab(options_)) << "Tab " << tab + 1;
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(), Lines{});
    EXPECT_EQ(StoredDword(setting::kOnceADayHour.Name), 24u);
    EXPECT_EQ(StoredDword(setting::kStartHour.Name), 12345u);

    // Typing a number over one of them stores what was typed.
    StoreDword(setting::kOnceADay.Name, 0);
    StoreDword(setting::kOnceADayHour.Name, 12);
    OpenOptions();
    Type(IDC_HOURS_BETWIXT, "3");
    CloseWith(IDOK);
    EXPECT_EQ(SpyRecord(),
              (Lines{"bdayquillon_hoursbtwxt 3 dialog", "bdayquillon_setnewtimer 0 12"}));
    EXPECT_EQ(StoredDword(setting::kHoursBetwixt.Name), 3u);
    EXPECT_EQ(StoredDword(setting::kStartHour.Name), 12345u);
    LeaveMainMenu();
}

TEST_F(OptionsEndToEnd, EverythingChangedIsSentAndWrittenInTheFixedOrder) {
    StartSpy();
    OpenOptions();
    Click(IDC_ONLY_BETWEEN);
    Type(IDC_START_HOUR, "9");
    Type(IDC_STOP_HOUR, "9");
    Type(IDC_HOURS_BETWIXT, "3");
    Type(IDC_DAYS_IN_ADVANCE, "14");
    Click(IDC_ON_TOP);
    Click(IDC_SHOW_TRAY_ICON);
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
    Type(IDC_DAYS_IN_ADVANCE, "30");
    PressButton(options_, IDC_CHECK_NOW);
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

TEST_F(OptionsEndToEnd, ANotifierThatStoppedAnsweringDoesNotFreezeTheDialog) {
    StartSpy();
    OpenOptions();
    // The spy sleeps without looking at its messages; after five seconds of
    // that the system counts it as hung.
    PostMessageA(notifierWindow_, kSpyHangMessage, 0, 60000);
    ASSERT_TRUE(WaitUntil([&] { return IsHungAppWindow(notifierWindow_) != FALSE; }, 20s));
    Click(IDC_ON_TOP);
    Type(IDC_DAYS_IN_ADVANCE, "9");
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
    return {name, [=](OptionsEndToEnd& dialog) { dialog.Type(IDC_DAYS_IN_ADVANCE, days); },
            accepted ? nullptr : "Invalid value for notify days", IDC_DAYS_IN_ADVANCE};
}

// "Notify Only Between" checked, then the three fields typed.
ValidationCase Between(const char* name, const char* start, const char* stopField,
                       const char* hours, const char* problem, int field) {
    return {name,
            [=](OptionsEndToEnd& dialog) {
                dialog.Click(IDC_ONLY_BETWEEN);
                dialog.Type(IDC_START_HOUR, start);
                dialog.Type(IDC_STOP_HOUR, stopField);
                dialog.Type(IDC_HOURS_BETWIXT, hours);
            },
            problem, field};
}

INSTANTIATE_TEST_SUITE_P(
    , Validation,
    testing::Values(
        Days("Days0", "0", false), Days("Days365", "365", false), Days("Days1", "1", true),
        Days("Days364", "364", true), Between("Every11Between8And8", "8", "8", "11", nullptr, 0),
        Between("Every12Between8And8", "8", "8", "12", "Invalid value for notify hours",
                IDC_HOURS_BETWIXT),
        Between("Start12Stop0", "12", "0", "1", "Invalid value for start notify hour",
                IDC_START_HOUR),
        Between("Start13", "13", "8", "1", "Invalid value for start notify hour", IDC_START_HOUR),
        Between("StopField13", "8", "13", "1", "Invalid value for stop notify hour", IDC_STOP_HOUR),
        ValidationCase{"HiddenHoursInOnceADayMode",
                       [](OptionsEndToEnd& dialog) {
                           dialog.Type(IDC_HOURS_BETWIXT, "0");
                           dialog.Click(IDC_ONCE_A_DAY);
                       },
                       "Invalid value for notify hours", IDC_HOURS_BETWIXT}),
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

    PressButton(options_, IDC_CHECK_NOW);
    const HWND alert = WaitForAlert("2 events approaching!");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        return ControlText(options_, IDC_COUNT_TEXT) == "2 birthdays shown";
    })) << ControlText(options_, IDC_COUNT_TEXT);
    PressButton(alert, IDOK);

    CloseWith(IDCANCEL);
    LeaveMainMenu();
}

TEST_F(WithTheNotifier, KillEndsTheNotifierForGoodAndRestartBringsItBack) {
    StartNotifier();
    OpenOptions();
    EXPECT_EQ(ControlText(options_, IDC_KILL_OR_RESTART), "Kill Notifer");

    // No leaves everything as it was.
    PressButton(options_, IDC_KILL_OR_RESTART);
    HWND question = WaitForMessageBox(desk_->ProcessId(), kKillCaption);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question),
              "Are you sure you want to do this|\r\nIf you choose \"Yes\", the notifier will exit "
              "and you will NOT be notified of upcoming birthdays until you manually restart the "
              "notifier from here!!!\r\n\r\nI beg you to reconsider.");
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    ASSERT_TRUE(PostedMessagesHandled(Item(IDC_KILL_OR_RESTART)));
    EXPECT_TRUE(notifier_->IsRunning());
    EXPECT_EQ(ControlText(options_, IDC_KILL_OR_RESTART), "Kill Notifer");
    EXPECT_EQ(StoredDword(setting::kRunNotifier.Name), std::nullopt);

    PressButton(options_, IDC_KILL_OR_RESTART);
    question = WaitForMessageBox(desk_->ProcessId(), kKillCaption);
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDYES);
    EXPECT_EQ(notifier_->WaitForExit(10s), 0ul) << "the notifier ends";
    EXPECT_TRUE(
        WaitUntil([&] { return ControlText(options_, IDC_KILL_OR_RESTART) == "Restart Notifer"; }));
    // The dialog changes the button's text first and the other button's state after.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(Item(IDC_CHECK_NOW)); }));
    EXPECT_EQ(StoredDword(setting::kRunNotifier.Name), 0u);

    // Cancel does not undo the kill, and leaving does not start the notifier.
    CloseWith(IDCANCEL);
    LeaveMainMenu();
    EXPECT_TRUE(ProcessesOf(folder_.Notifier()).empty()) << "a notifier was started";

    // The next run offers the restart, which starts the notifier and waits for it.
    desk_.reset();
    OpenOptions();
    EXPECT_EQ(ControlText(options_, IDC_KILL_OR_RESTART), "Restart Notifer");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_CHECK_NOW)));
    PressButton(options_, IDC_KILL_OR_RESTART);
    EXPECT_TRUE(
        WaitUntil([&] { return ControlText(options_, IDC_KILL_OR_RESTART) == "Kill Notifer"; }));
    EXPECT_NE(FindWindowA(kNotifierWindowClass, nullptr), nullptr)
        << "its window exists once the button changes";
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(Item(IDC_CHECK_NOW)) != FALSE; }));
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
    PressButton(menu_, IDC_VIEW_EVENTS);
    const HWND editor = WaitForShownDialog(desk_->ProcessId(), "0 Events");
    ASSERT_NE(editor, nullptr) << "the main menu opened no events editor";

    const CalendarDate tomorrow = DaysFromToday(1);
    const auto item = [&](int id) { return GetDlgItem(editor, id); };
    const auto setText = [&](int id, const std::string& text) {
        SendMessageA(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_SHOW_ENTRY_AREA, BN_CLICKED),
                 reinterpret_cast<LPARAM>(item(IDC_SHOW_ENTRY_AREA)));
    setText(IDC_FIRST_NAME, "Cy");
    setText(IDC_LAST_NAME, "Jones");
    setText(IDC_DESCRIPTION, "Birthday");
    // The count of years is taken in the current year, also for an event on 1 January.
    setText(IDC_YEAR, std::to_string(DaysFromToday(0).Year - 41));
    SendMessageA(item(IDC_MONTH), CB_SETCURSEL, static_cast<WPARAM>(tomorrow.Month - 1), 0);
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_MONTH, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(item(IDC_MONTH)));
    SendMessageA(item(IDC_DAY), CB_SETCURSEL, static_cast<WPARAM>(tomorrow.Day - 1), 0);
    PressButton(editor, IDC_SAVE_EVENT);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(editor) == "1 Event"; })) << WindowText(editor);
    PressButton(editor, IDC_EDITOR_DONE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));

    OpenOptions();
    PressButton(options_, IDC_CHECK_NOW);
    const HWND alert = WaitForAlert("1 event approaching!");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(ListBoxLines(GetDlgItem(alert, IDC_ALERT_LINES)),
              Lines{"Cy Jones's 41st Birthday is tomorrow!"});
    PressButton(alert, IDOK);
    CloseWith(IDCANCEL);
    LeaveMainMenu();
}

}  // namespace
