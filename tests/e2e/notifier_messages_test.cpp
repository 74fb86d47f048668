// The notifier obeying the main program's value messages, the end of the
// user's session and the mouse on its tray icon, each seen from outside:
// whether a check runs (the "Last Notify" it writes, the alert it opens),
// where the alert is placed, and which boxes and menus it shows.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "child_process.h"
#include "control_message_names.h"
#include "desktop.h"
#include "event_dates.h"
#include "fresh_installation.h"
#include "herald/resource.h"
#include "notifier_check_timer.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {

using Seconds = std::uint32_t;

constexpr char kMenuClass[] = "#32768";
constexpr char kHeader[] = "FirstName,LastName,Description,Month,Day,Year\r\n";
constexpr char kAlertCaptionEnd[] = "approaching!";
constexpr char kOneEventCaption[] = "1 event approaching!";
constexpr char kNothingFoundText[] = "No Events Coming Up!";

// The tray icon's notification on the hidden window, the mouse message in lParam.
constexpr UINT kTrayCallbackMessage = WM_USER + 1;

constexpr Seconds kHour = 3600;
constexpr Seconds kDay = 24 * kHour;
// A stop hour of 24 is midnight at the end of the day; the options dialog
// offers it.
constexpr std::uint32_t kMidnight = 24;

UINT Registered(const char* name) { return RegisterWindowMessageA(name); }

Seconds Now() { return static_cast<Seconds>(std::time(nullptr)); }

// The shell answers a change to an icon only while that icon is shown.
bool TrayIconShown(HWND hidden) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = hidden;
    record.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &record);
}

std::optional<Seconds> LastNotify() { return StoredDword(setting::kLastNotify.Name); }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct AlertCount {
    DWORD processId;
    int alerts = 0;
};

BOOL CALLBACK CountAlert(HWND window, LPARAM lParam) {
    AlertCount& count = *reinterpret_cast<AlertCount*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == count.processId && std::string(className) == kDialogClass &&
        EndsWith(WindowText(window), kAlertCaptionEnd)) {
        ++count.alerts;
    }
    return TRUE;
}

// The notifier's alert windows on the screen ("... approaching!").
int AlertsOf(DWORD processId) {
    AlertCount count{processId};
    EnumWindows(CountAlert, reinterpret_cast<LPARAM>(&count));
    return count.alerts;
}

// An events file whose one event is today: a check opens an alert.
std::string BirthdayTodayFile() {
    const CalendarDate today = DaysFromToday(0);
    return std::string(kHeader) + EventRecord("Ann", "Lee", "Birthday", today, today.Year - 30) +
           "\r\n";
}

// The moment a story starts, in the local time the notifier reckons hours in.
struct Moment {
    Seconds now;
    int hour;  // local hour of the day, 0..23

    // Today at hour:00:00 local time.
    Seconds TodayAt(int atHour) const {
        const std::time_t at = now;
        std::tm local = *std::localtime(&at);
        local.tm_hour = atHour;
        local.tm_min = local.tm_sec = 0;
        local.tm_isdst = -1;
        return static_cast<Seconds>(std::mktime(&local));
    }
};

// The stories below build windows of hours around the current hour H and
// need the clock to stay where they found it until they end: H:00 behind
// them (a stop hour of H has passed, a check made at H-2 o'clock and 30
// seconds is more than two hours ago) and (H+1):00 ahead (a start hour of
// H+1 is still to come). So a story starts at least a minute into its hour
// and a minute before the hour ends, waiting for that when needed; each one
// runs for well under a minute. At hour 23 this also keeps it within its day.
Moment MomentWithinTheHour() {
    constexpr int kMargin = 60;
    for (;;) {
        const Seconds now = Now();
        const std::time_t at = now;
        const std::tm local = *std::localtime(&at);
        const int intoHour = local.tm_min * 60 + local.tm_sec;
        if (intoHour >= kMargin && intoHour <= 3600 - kMargin) return {now, local.tm_hour};
        Sleep(1000);
    }
}

struct Setting {
    const char* name;
    std::uint32_t value;
};

// A control message as the main program sends it: synchronously.
struct Message {
    const char* name;
    WPARAM wParam;
    LPARAM lParam;
};

// Re-arms the schedule, as the main program does after changing options
// (wParam 0: several times a day).
constexpr Message kReArm{ControlMessageName(ControlMessage::SetNewTimer), 0, 0};

class NotifierMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToFreshInstallation();
        ASSERT_EQ(FindWindowA(kNotifierWindowClass, nullptr), nullptr) << "a notifier still runs";
    }
    void TearDown() override { DeleteUserKey(kSettingsKeyPath); }

    // Starts the notifier and waits until its start-up is over. Its hidden
    // window can be found while it is still being made, and a message sent
    // then may be handled before the notifier has armed its first check;
    // the notifier gives up its running mutex only after that.
    RunningProgram StartNotifier() {
        RunningProgram notifier(folder_.Notifier());
        hidden_ = WaitForTopWindow(notifier.ProcessId(), kNotifierWindowClass);
        EXPECT_NE(hidden_, nullptr) << "no hidden window";
        const UniqueHandle running(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName));
        const DWORD waited = WaitForSingleObject(running.get(), 10000);
        EXPECT_TRUE(waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) << "start-up not over";
        ReleaseMutex(running.get());
        return notifier;
    }

    void Send(const Message& message) {
        SendMessageA(hidden_, Registered(message.name), message.wParam, message.lParam);
    }

    void EndNotifier(RunningProgram& notifier) {
        SendMessageA(hidden_, Registered(ControlMessageName(ControlMessage::KillNotifier)), 0, 1);
        EXPECT_EQ(notifier.WaitForExit(10s), 0ul);
    }

    // A due check runs from a timer of no length once the notifier's loop is
    // idle, after the message that armed it has returned. Its check timer
    // armed for a later second is the sign that none is about to run.
    void ExpectNoCheckAboutToRun() {
        EXPECT_TRUE(CheckArmedForLater(hidden_)) << "a check is about to run, or none is armed";
    }

    ProgramFolder folder_;
    HWND hidden_ = nullptr;
};

// One story of the schedule. The notifier starts with `stored` in the
// settings and "Last Notify" just written, so that nothing is due at start
// whatever the hours. Then "Last Notify" becomes `lastNotify`, the main
// program sends `messages`, and either a check runs at once (the empty events
// file makes it write "Last Notify", not before `dueAt`) or none does.
struct ScheduleCase {
    std::string story;
    std::vector<Setting> stored;
    Seconds lastNotify;
    std::vector<Message> messages;
    bool checks;
    Seconds dueAt = 0;
};

class NotifierSchedule : public NotifierMessages {
protected:
    using CaseBuilder = std::function<std::vector<ScheduleCase>(const Moment&)>;

    // Each case is built just before it runs, so that the hour and the times
    // it was built from still hold while it runs.
    void RunEach(const CaseBuilder& cases) {
        for (std::size_t i = 0;; ++i) {
            const std::vector<ScheduleCase> built = cases(MomentWithinTheHour());
            if (i >= built.size()) return;
            Run(built[i]);
        }
    }

private:
    void Run(const ScheduleCase& c) {
        SCOPED_TRACE(c.story);
        DeleteUserKey(kSettingsKeyPath);
        for (const Setting& value : c.stored)
            StoreDword(value.name, value.value);
        StoreDword(setting::kLastNotify.Name, Now());
        folder_.WriteEventsFile(kHeader);
        RunningProgram notifier = StartNotifier();
        ASSERT_NE(hidden_, nullptr);

        StoreDword(setting::kLastNotify.Name, c.lastNotify);
        const Seconds sent = Now();
        for (const Message& message : c.messages)
            Send(message);

        if (c.checks) {
            EXPECT_TRUE(WaitUntil([&] { return LastNotify() != c.lastNotify; })) << "no check ran";
            EXPECT_GE(LastNotify().value_or(0), std::max(sent, c.dueAt));
        } else {
            ExpectNoCheckAboutToRun();
            EXPECT_EQ(LastNotify(), c.lastNotify) << "a check ran";
        }
        EndNotifier(notifier);
    }
};

// Only between the hours, "Last Notify" a day ago: a check is due, and the
// window of hours alone decides whether it runs now. Each case builds a
// window that holds now or leaves it out, from the current hour H (1 to 58
// minutes past it, see MomentWithinTheHour):
//   [H, 24]    holds now at any hour, up to the end of the day;
//   [0, H+1]   holds now (H+1 is at most 24);
//   [H+1, 24]  leaves now out: the next allowed moment is (H+1):00, at least
//              a minute away;
//   [0, H]     leaves now out: H:00 has passed, so the next allowed moment is
//              tomorrow's midnight.
// A value the notifier ignored, or stored as the other end, gives the other
// answer in every case.
TEST_F(NotifierSchedule, TheStartStopAndAnyHourMessagesSetTheWindowOfHours) {
    using namespace setting;
    const auto cases = [](const Moment& m) {
        const std::uint32_t h = static_cast<std::uint32_t>(m.hour);
        const Seconds dayAgo = m.now - kDay;
        const Setting onlyBetween{kGo24Hrs.Name, 0};
        return std::vector<ScheduleCase>{
            {"start hour moved back to now",
             {onlyBetween, {kStartHour.Name, h + 1}, {kStopHour.Name, kMidnight}},
             dayAgo,
             {{ControlMessageName(ControlMessage::StartHour), h, 0}, kReArm},
             true},
            {"start hour moved past now",
             {onlyBetween, {kStartHour.Name, 0}, {kStopHour.Name, kMidnight}},
             dayAgo,
             {{ControlMessageName(ControlMessage::StartHour), h + 1, 0}, kReArm},
             false},
            {"stop hour moved past now",
             {onlyBetween, {kStartHour.Name, 0}, {kStopHour.Name, h}},
             dayAgo,
             {{ControlMessageName(ControlMessage::StopHour), h + 1, 0}, kReArm},
             true},
            {"stop hour moved back before now",
             {onlyBetween, {kStartHour.Name, 0}, {kStopHour.Name, kMidnight}},
             dayAgo,
             {{ControlMessageName(ControlMessage::StopHour), h, 0}, kReArm},
             false},
            {"any hour allowed again",
             {onlyBetween, {kStartHour.Name, 0}, {kStopHour.Name, h}},
             dayAgo,
             {{ControlMessageName(ControlMessage::Go24Hrs), 1, 0}, kReArm},
             true},
            {"only between the hours from now on",
             {{kStartHour.Name, 0}, {kStopHour.Name, h}},
             dayAgo,
             {{ControlMessageName(ControlMessage::Go24Hrs), 0, 0}, kReArm},
             false},
        };
    };
    RunEach(cases);
}

// Around the clock, so only the period counts. One hour between checks makes
// a check fall due three seconds after the message, where the default two
// hours would wait another hour; three hours keep waiting where the default
// would check at once.
TEST_F(NotifierSchedule, TheHoursBetweenMessageSetsThePeriod) {
    const auto cases = [](const Moment& m) {
        const Seconds dueSoonWithOneHour = m.now - kHour + 3;
        return std::vector<ScheduleCase>{
            {"one hour",
             {},
             dueSoonWithOneHour,
             {{ControlMessageName(ControlMessage::HoursBetwixt), 1, 0}, kReArm},
             true,
             dueSoonWithOneHour + kHour},
            {"three hours",
             {},
             m.now - 2 * kHour - 60,
             {{ControlMessageName(ControlMessage::HoursBetwixt), 3, 0}, kReArm},
             false},
        };
    };
    RunEach(cases);
}

// "bdayquillon_setnewtimer" switches between several times a day and once a
// day. The last check was a day ago, so several times a day a check is due
// at once. Once a day at hour h+2 none is: that hour is still to come. Were
// the message's hour ignored, the stored one, the current hour, would stand:
// passed with no check today, so due at once. (From 22 o'clock no hour is
// far enough ahead; then the last check was made today, and none is due
// whichever hour counts.)
TEST_F(NotifierSchedule, TheSetNewTimerMessageSwitchesBetweenOnceADayAndSeveralTimes) {
    using namespace setting;
    const auto cases = [](const Moment& m) {
        const bool late = m.hour >= 22;
        const std::uint32_t hour = static_cast<std::uint32_t>(late ? m.hour : m.hour + 2);
        const Setting storedHour{kOnceADayHour.Name, static_cast<std::uint32_t>(m.hour)};
        return std::vector<ScheduleCase>{
            {"back to several times a day",
             {{kOnceADay.Name, 1}, {kOnceADayHour.Name, hour}},
             m.now - kDay,
             {kReArm},
             true},
            {"once a day from now on",
             {storedHour},
             late ? m.now - 30 : m.now - kDay,
             {{ControlMessageName(ControlMessage::SetNewTimer), 1, static_cast<LPARAM>(hour)}},
             false},
        };
    };
    RunEach(cases);
}

// The alert of a requested check is placed as the last "bdayquillon_ontop" said.
TEST_F(NotifierMessages, TheOnTopMessageDecidesWhetherTheNextAlertStaysOnTop) {
    struct Case {
        std::uint32_t stored;
        WPARAM sent;
        bool topmost;
    };
    const Case cases[] = {{1, 0, false}, {0, 1, true}};
    folder_.WriteEventsFile(BirthdayTodayFile());
    for (const Case& c : cases) {
        SCOPED_TRACE("sent " + std::to_string(c.sent));
        DeleteUserKey(kSettingsKeyPath);
        StoreDword(setting::kNotifyOnTop.Name, c.stored);
        StoreDword(setting::kLastNotify.Name, Now());  // no alert at start
        RunningProgram notifier = StartNotifier();

        Send({ControlMessageName(ControlMessage::OnTop), c.sent, 0});
        Send({ControlMessageName(ControlMessage::NotifyNow), 0, 0});
        const HWND alert = WaitForShownDialog(notifier.ProcessId(), kOneEventCaption);
        ASSERT_NE(alert, nullptr);
        const bool topmost = (GetWindowLongA(alert, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        EXPECT_EQ(topmost, c.topmost);
        EndNotifier(notifier);
    }
}

// Logging off: the notifier agrees, takes its icon away and ends, leaving
// "Last Notify" as it was.
TEST_F(NotifierMessages, TheEndOfTheSessionRemovesTheIconAndEndsTheNotifier) {
    folder_.WriteEventsFile(kHeader);
    const Seconds minuteAgo = Now() - 60;
    StoreDword(setting::kLastNotify.Name, minuteAgo);
    RunningProgram notifier = StartNotifier();
    ASSERT_TRUE(WaitUntil([&] { return TrayIconShown(hidden_); }));

    EXPECT_EQ(SendMessageA(hidden_, WM_QUERYENDSESSION, 0, 0), 1);
    // At once: the shell also drops the icon of a program that has gone,
    // but only a while later.
    EXPECT_FALSE(TrayIconShown(hidden_));
    EXPECT_EQ(notifier.WaitForExit(10s), 0ul);
    EXPECT_EQ(LastNotify(), minuteAgo);
}

TEST_F(NotifierMessages, ADoubleClickOnTheIconChecksAndSaysWhenNothingIsComing) {
    folder_.WriteEventsFile(kHeader);
    StoreDword(setting::kLastNotify.Name, Now() - 60);
    RunningProgram notifier = StartNotifier();

    const Seconds clicked = Now();
    PostMessageA(hidden_, kTrayCallbackMessage, 1, WM_LBUTTONDBLCLK);
    const HWND box = WaitForMessageBox(notifier.ProcessId(), kNothingFoundCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), kNothingFoundText);
    EXPECT_GE(LastNotify().value_or(0), clicked) << "no check ran";
    AnswerMessageBox(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EndNotifier(notifier);
}

// The popup menu of another process cannot be read item by item, so each
// item is chosen the way the keyboard does it, by its underlined letter
// (the last one, whose text is replaced without one, by the arrow keys),
// and must reach its own command.
TEST_F(NotifierMessages, TheRightButtonOpensTheMenuWhoseItemsReachTheirCommands) {
    folder_.WriteEventsFile(kHeader);
    CopyFileW(WideFromUtf8(BesideThisProgram("desk_stand_in.exe")).c_str(),
              WideFromUtf8(folder_.Desk()).c_str(), FALSE);
    StoreDword(setting::kLastNotify.Name, Now() - 60);
    RunningProgram notifier = StartNotifier();
    ASSERT_TRUE(WaitUntil([&] { return TrayIconShown(hidden_); }));
    const auto openMenu = [&] {
        PostMessageA(hidden_, kTrayCallbackMessage, 1, WM_RBUTTONDOWN);
        // The menu's window exists a moment before it shows.
        HWND menu = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            menu = FindTopWindow(notifier.ProcessId(), kMenuClass);
            return menu && IsWindowVisible(menu);
        })) << "no menu";
        return menu;
    };
    const auto pressKey = [](HWND menu, WPARAM key) { PostMessageA(menu, WM_KEYDOWN, key, 0); };

    const HWND menu = openMenu();
    ASSERT_NE(menu, nullptr);
    pressKey(menu, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); }))
        << "Escape leaves the menu open";

    const HWND checkMenu = openMenu();
    ASSERT_NE(checkMenu, nullptr);
    PostMessageA(checkMenu, WM_CHAR, 'c', 0);
    const HWND nothing = WaitForMessageBox(notifier.ProcessId(), kNothingFoundCaption);
    ASSERT_NE(nothing, nullptr) << "\"Check For Upcoming Events Now\" did not check";
    EXPECT_EQ(MessageBoxText(nothing), kNothingFoundText);
    AnswerMessageBox(nothing, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(nothing); }));

    const HWND setupMenu = openMenu();
    ASSERT_NE(setupMenu, nullptr);
    PostMessageA(setupMenu, WM_CHAR, 's', 0);
    EXPECT_TRUE(WaitUntil([&] {
        return GetFileAttributesW(WideFromUtf8(folder_.File("desk_started.txt")).c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    })) << "\"Setup Events && Preferences...\" did not start the main program";

    const HWND turnOffMenu = openMenu();
    ASSERT_NE(turnOffMenu, nullptr);
    pressKey(turnOffMenu, VK_UP);  // from no item to the last one
    pressKey(turnOffMenu, VK_RETURN);
    const HWND question = WaitForMessageBox(notifier.ProcessId(), kTurnOffCaption);
    ASSERT_NE(question, nullptr) << "\"Turn Notifier Off\" did not ask";
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));

    const HWND removeMenu = openMenu();
    ASSERT_NE(removeMenu, nullptr);
    PostMessageA(removeMenu, WM_CHAR, 'i', 0);
    EXPECT_TRUE(WaitUntil([&] { return !TrayIconShown(hidden_); }))
        << "\"Remove Icon From Tray\" left the icon";
    EXPECT_TRUE(WaitUntil([] { return StoredDword(setting::kShowTrayIcon.Name) == 0u; }));
    EndNotifier(notifier);
}

// What the user trusts the notifier for: one alert at a time whatever the
// options dialog sends, a once-a-day check missed while away made up once,
// and no period that makes checks run back to back.
class NotifierPromises : public NotifierSchedule {
protected:
    // While an alert is open nothing arms the check timer, so no second
    // check, and no second alert, can follow what was just sent: every message
    // has been answered, and an alert shown by its handling is on the screen.
    int AlertsAndNoCheckArmed(DWORD processId) {
        DWORD_PTR ignored = 0;
        EXPECT_NE(SendMessageTimeoutA(hidden_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored), 0)
            << "the notifier does not answer";
        EXPECT_EQ(CheckTimerFiresAt(hidden_), std::nullopt) << "a check is armed";
        return AlertsOf(processId);
    }
};

TEST_F(NotifierPromises, OptionsChangedWhileAnAlertIsOpenLeaveExactlyOneAlert) {
    folder_.WriteEventsFile(BirthdayTodayFile());
    RunningProgram notifier = StartNotifier();
    const DWORD id = notifier.ProcessId();
    ASSERT_NE(WaitForShownDialog(id, kOneEventCaption), nullptr);

    Send(kReArm);
    ASSERT_EQ(AlertsAndNoCheckArmed(id), 1) << "options changed";
    Send({ControlMessageName(ControlMessage::TrayIcon), 0, 0});
    ASSERT_EQ(AlertsAndNoCheckArmed(id), 1) << "icon hidden";
    Send({ControlMessageName(ControlMessage::TrayIcon), 1, 0});
    ASSERT_EQ(AlertsAndNoCheckArmed(id), 1) << "icon shown again";

    PostMessageA(hidden_, WM_COMMAND, IDM_TURN_OFF_ON, 0);
    const HWND question = WaitForMessageBox(id, kTurnOffCaption);
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    ASSERT_EQ(AlertsAndNoCheckArmed(id), 1) << "turned off from the tray";
    // Turning on asks nothing, so the command can wait for its handling.
    DWORD_PTR ignored = 0;
    ASSERT_NE(SendMessageTimeoutA(hidden_, WM_COMMAND, IDM_TURN_OFF_ON, 0, SMTO_ABORTIFHUNG, 10000,
                                  &ignored),
              0);
    ASSERT_EQ(AlertsAndNoCheckArmed(id), 1) << "turned on from the tray";
    EndNotifier(notifier);
}

// Once a day at the current hour, which began at least a minute ago (see
// MomentWithinTheHour): a last check a day ago means today's was missed and
// is made up at start; one 30 seconds ago was today's.
TEST_F(NotifierPromises, OnceADayAMissedHourIsMadeUpAtStartButNotRepeated) {
    struct Case {
        const char* story;
        Seconds checkedAgo;
        bool alerts;
    };
    const Case cases[] = {{"checked a day ago", kDay, true}, {"checked 30 s ago", 30, false}};
    folder_.WriteEventsFile(BirthdayTodayFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        const Moment m = MomentWithinTheHour();
        DeleteUserKey(kSettingsKeyPath);
        StoreDword(setting::kOnceADay.Name, 1);
        StoreDword(setting::kOnceADayHour.Name, static_cast<std::uint32_t>(m.hour));
        StoreDword(setting::kLastNotify.Name, m.now - c.checkedAgo);
        RunningProgram notifier = StartNotifier();
        if (c.alerts) {
            EXPECT_NE(WaitForShownDialog(notifier.ProcessId(), kOneEventCaption), nullptr);
        } else {
            ExpectNoCheckAboutToRun();
            EXPECT_EQ(AlertsOf(notifier.ProcessId()), 0);
        }
        EndNotifier(notifier);
    }
}

// The message's hour counts: once a day at the hour just passed, with the
// last check yesterday, is due at once. Were the hour ignored, the stored one
// would stand: two hours ahead, not yet due (from 22 o'clock none is far
// enough ahead, and the stored hour is the current one).
TEST_F(NotifierPromises, TheSetNewTimerMessagesHourIsCaughtUpWhenItHasPassed) {
    RunEach([](const Moment& m) {
        const int storedHour = m.hour >= 22 ? m.hour : m.hour + 2;
        return std::vector<ScheduleCase>{
            {"once a day at the hour just passed",
             {{setting::kOnceADayHour.Name, static_cast<std::uint32_t>(storedHour)}},
             m.now - kDay,
             {{ControlMessageName(ControlMessage::SetNewTimer), 1, static_cast<LPARAM>(m.hour)}},
             true},
        };
    });
}

// Once a day means once a day, whatever the clock and the hour do after the
// day's check. The notifier makes today's check at start (the hour, midnight,
// has passed) and the user closes its alert. Then the world moves: the hour
// is moved later, to the current hour, also passed, with "Last Notify" read
// as the check of midnight's hour, or lost by the store; or "Last Notify"
// lies minutes ahead of the clock, which was put back.
TEST_F(NotifierPromises, OnceADayTodaysCheckIsNotRepeatedWhenTheClockOrTheHourMoves) {
    struct Case {
        const char* story;
        // "Last Notify" as the world leaves it, from the moment of the story.
        std::function<Seconds(const Moment&)> lastNotify;
        // What the notifier is told.
        std::function<void(const Moment&)> tell;
    };
    const auto moveTheHourToNow = [this](const Moment& m) {
        Send({ControlMessageName(ControlMessage::SetNewTimer), 1, static_cast<LPARAM>(m.hour)});
    };
    const auto putTheClockBack = [this](const Moment&) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(hidden_, WM_TIMECHANGE, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    };
    const Case cases[] = {
        {"the hour moved later", [](const Moment& m) { return m.TodayAt(0) + 30; },
         moveTheHourToNow},
        {"the hour moved later, Last Notify lost", [](const Moment& m) { return m.now - kDay; },
         moveTheHourToNow},
        {"the clock put back minutes", [](const Moment& m) { return m.now + 180; },
         putTheClockBack},
    };
    folder_.WriteEventsFile(BirthdayTodayFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        const Moment m = MomentWithinTheHour();
        DeleteUserKey(kSettingsKeyPath);
        StoreDword(setting::kOnceADay.Name, 1);
        StoreDword(setting::kOnceADayHour.Name, 0);
        StoreDword(setting::kLastNotify.Name, static_cast<std::uint32_t>(m.now - kDay));
        RunningProgram notifier = StartNotifier();
        const HWND alert = WaitForShownDialog(notifier.ProcessId(), kOneEventCaption);
        ASSERT_NE(alert, nullptr) << "no check at start";
        PostMessageA(alert, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return LastNotify().value_or(0) >= m.now; }))
            << "the alert's check was not recorded";

        StoreDword(setting::kLastNotify.Name, static_cast<std::uint32_t>(c.lastNotify(m)));
        c.tell(m);
        ExpectNoCheckAboutToRun();
        EXPECT_EQ(AlertsOf(notifier.ProcessId()), 0);
        EndNotifier(notifier);
    }
}

// At start, a "Last Notify" minutes ahead of the clock is a check made before
// the clock was put back: today's, not to be repeated.
TEST_F(NotifierPromises, OnceADayALastNotifyMinutesAheadIsTodaysCheckAtStart) {
    folder_.WriteEventsFile(BirthdayTodayFile());
    const Moment m = MomentWithinTheHour();
    StoreDword(setting::kOnceADay.Name, 1);
    StoreDword(setting::kOnceADayHour.Name, static_cast<std::uint32_t>(m.hour));
    StoreDword(setting::kLastNotify.Name, static_cast<std::uint32_t>(m.now + 180));
    RunningProgram notifier = StartNotifier();
    ExpectNoCheckAboutToRun();
    EXPECT_EQ(AlertsOf(notifier.ProcessId()), 0);
    EndNotifier(notifier);
}

TEST_F(NotifierPromises, AZeroPeriodCountsAsTheDefaultTwoHours) {
    folder_.WriteEventsFile(kHeader);
    RunningProgram notifier = StartNotifier();
    ASSERT_TRUE(WaitUntil([] { return LastNotify().has_value(); })) << "no first check";
    const auto first = LastNotify();

    Send({ControlMessageName(ControlMessage::HoursBetwixt), 0, 0});
    Send(kReArm);
    ExpectNoCheckAboutToRun();
    EXPECT_GE(CheckTimerFiresAt(hidden_).value_or(0), first.value_or(0) + 2 * kHour);
    EXPECT_EQ(LastNotify(), first) << "checks again and again";

    EndNotifier(notifier);

    // Stored so, with the last check two hours less three seconds ago: due in
    // three seconds, and then only once.
    StoreDword(setting::kHoursBetwixt.Name, 0);
    const Seconds dueSoon = Now() - 2 * kHour + 3;
    StoreDword(setting::kLastNotify.Name, dueSoon);
    RunningProgram restarted = StartNotifier();
    ASSERT_TRUE(WaitUntil([&] { return LastNotify() != dueSoon; }));
    EXPECT_GE(LastNotify().value_or(0), dueSoon + 2 * kHour);
    // The check records itself before it arms the next one: once a message
    // sent after it is answered, the check has ended.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(hidden_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    ExpectNoCheckAboutToRun();
    EndNotifier(restarted);
}

}  // namespace
