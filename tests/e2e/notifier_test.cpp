// The notifier as a user meets it: started in a fresh program folder with an
// events file beside it, its alert read off the screen, its tray commands and
// the main program's control messages sent to its hidden window.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>
#include <ctime>

#include "captions.h"
#include "child_process.h"
#include "control_message_names.h"
#include "desktop.h"
#include "event_dates.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "herald/resource.h"
#include "planted_library.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "wide_text.h"

namespace {

constexpr char kHeader[] = "FirstName,LastName,Description,Month,Day,Year\r\n";

UINT Registered(const char* name) { return RegisterWindowMessageA(name); }

// The shell answers a change to an icon only while that icon is shown.
bool TrayIconShown(HWND hidden) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = hidden;
    record.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &record);
}

class NotifierEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToFreshInstallation();
        ASSERT_EQ(FindWindowA(kNotifierWindowClass, nullptr), nullptr) << "a notifier still runs";
    }

    // Starts the notifier and waits for its hidden window.
    RunningProgram StartNotifier() {
        RunningProgram notifier(folder_.Notifier());
        hidden_ = WaitForTopWindow(notifier.ProcessId(), kNotifierWindowClass);
        EXPECT_NE(hidden_, nullptr) << "no hidden window";
        return notifier;
    }

    HWND WaitForAlert(const RunningProgram& notifier, const std::string& caption) {
        return WaitForTopWindow(notifier.ProcessId(), kDialogClass, caption);
    }

    void EndNotifier(RunningProgram& notifier) {
        SendMessageA(hidden_, Registered(ControlMessageName(ControlMessage::KillNotifier)), 0, 1);
        EXPECT_EQ(notifier.WaitForExit(10s), 0ul);
    }

    ProgramFolder folder_;
    HWND hidden_ = nullptr;
};

// Events around today: two today (one without a year), tomorrow, in four
// days, and one just past the default window of seven days.
struct AroundToday {
    CalendarDate today = DaysFromToday(0);
    CalendarDate tomorrow = DaysFromToday(1);
    CalendarDate inFourDays = DaysFromToday(4);
    CalendarDate inEightDays = DaysFromToday(8);

    std::string File() const {
        return std::string(kHeader) +
               EventRecord("Ann", "Lee", "Birthday", today, today.Year - 30) + "\r\n" +
               EventRecord("Bob", "Marsh", "Wedding Anniversary", today, -1) + "\r\n" +
               EventRecord("Cy", "Jones", "Birthday", tomorrow, today.Year - 41) + "\r\n" +
               EventRecord("Dee", "Fox", "Birthday", inFourDays, today.Year - 22) + "\r\n" +
               EventRecord("Eve", "Stone", "Birthday", inEightDays, today.Year - 50) + "\r\n";
    }

    std::vector<std::string> LinesWithinAWeek() const {
        return {
            "Bob Marsh's Wedding Anniversary is TODAY!",
            "Ann Lee's 30th Birthday is TODAY!",
            "Cy Jones's 41st Birthday is tomorrow!",
            "Dee Fox's 22nd Birthday" + InDays(4, inFourDays),
        };
    }

    std::string EightDaysLine() const {
        return "Eve Stone's 50th Birthday" + InDays(8, inEightDays);
    }

    // How a sentence ends for an event that is days away.
    static std::string InDays(int days, const CalendarDate& date) {
        return " is in " + std::to_string(days) + " days (on " + WeekdayName(date) + ", " +
               std::to_string(date.Month) + "/" + std::to_string(date.Day) + ").";
    }
};

TEST_F(NotifierEndToEnd, NeverCheckedBeforeItChecksAtOnceAndAnnouncesTheComingWeek) {
    const AroundToday events;
    folder_.WriteEventsFile(events.File());
    RunningProgram notifier = StartNotifier();

    const HWND alert = WaitForAlert(notifier, "4 events approaching!");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(ListBoxLines(GetDlgItem(alert, IDC_ALERT_LINES)), events.LinesWithinAWeek());

    const auto before = std::time(nullptr);
    PressButton(alert, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(alert); }));
    ASSERT_TRUE(WaitUntil([] { return StoredDword(setting::kLastNotify.Name).has_value(); }));
    EXPECT_NEAR(static_cast<double>(*StoredDword(setting::kLastNotify.Name)),
                static_cast<double>(before), 5);
    EndNotifier(notifier);
}

// A library beside the notifier named as one the system loads for its
// windows, as a web page may drop one into Downloads.
TEST_F(NotifierEndToEnd, LoadsTheSystemsLibrariesNotThoseBesideTheProgram) {
    const PlantedLibrary themes(folder_.Notifier(), "UXTHEME.DLL");
    folder_.WriteEventsFile(std::string(kHeader) +
                            EventRecord("Ann", "Lee", "Birthday", DaysFromToday(0), 1990) + "\r\n");
    RunningProgram notifier = StartNotifier();
    ASSERT_NE(WaitForAlert(notifier, "1 event approaching!"), nullptr);
    EXPECT_FALSE(themes.Loaded());
    EndNotifier(notifier);
}

TEST_F(NotifierEndToEnd, OneEventIsAnnouncedInTheSingular) {
    folder_.WriteEventsFile(std::string(kHeader) +
                            EventRecord("Ann", "Lee", "Birthday", DaysFromToday(2), 1990) + "\r\n");
    RunningProgram notifier = StartNotifier();
    const HWND alert = WaitForAlert(notifier, "1 event approaching!");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(ListBoxLines(GetDlgItem(alert, IDC_ALERT_LINES)).size(), 1u);
    EndNotifier(notifier);
}

TEST_F(NotifierEndToEnd, OnlyOkOrEnterDismissTheAlertAndARestartWithinThePeriodStaysQuiet) {
    folder_.WriteEventsFile(AroundToday().File());
    {
        RunningProgram notifier = StartNotifier();
        const HWND alert = WaitForAlert(notifier, "4 events approaching!");
        ASSERT_NE(alert, nullptr);
        const HWND ok = GetDlgItem(alert, IDOK);
        PostMessageA(ok, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(alert, WM_SYSCOMMAND, SC_CLOSE, 0);
        PostMessageA(alert, WM_CLOSE, 0, 0);
        EXPECT_TRUE(PostedMessagesHandled(ok)) << "the alert closed";
        EXPECT_FALSE(StoredDword(setting::kLastNotify.Name).has_value());

        PostMessageA(ok, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(alert); }));
        ASSERT_TRUE(WaitUntil([] { return StoredDword(setting::kLastNotify.Name).has_value(); }));
        EndNotifier(notifier);
    }
    // As if the alert had been dismissed a few seconds short of the period
    // (two hours) ago: the restarted notifier alerts when the period ends,
    // not at once.
    const auto dismissed = static_cast<std::uint32_t>(std::time(nullptr)) - 2 * 3600 + 4;
    StoreDword(setting::kLastNotify.Name, dismissed);
    RunningProgram restarted = StartNotifier();
    ASSERT_NE(WaitForAlert(restarted, "4 events approaching!"), nullptr);
    EXPECT_GE(std::time(nullptr), static_cast<std::time_t>(dismissed) + 2 * 3600)
        << "alerted within the period";
    EndNotifier(restarted);
}

TEST_F(NotifierEndToEnd, ASecondNotifierEndsAtOnceAndTheFirstStartsAtLogOn) {
    folder_.WriteEventsFile(kHeader);
    // As an earlier version wrote it: the bare path, which Windows cuts at
    // its first space.
    StoreRawValue(kAutostartKeyPath, kAutostartValueName, REG_SZ, folder_.Notifier() + '\0');
    RunningProgram first = StartNotifier();
    RunningProgram second(folder_.Notifier());
    EXPECT_EQ(second.WaitForExit(10s), 0ul);
    EXPECT_EQ(FindTopWindow(second.ProcessId(), kNotifierWindowClass), nullptr);
    EXPECT_TRUE(first.IsRunning());

    const auto autostart = LoadRawValue(kAutostartKeyPath, kAutostartValueName);
    ASSERT_TRUE(autostart.has_value());
    EXPECT_EQ(autostart->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(LoadUserStringUtf8(kAutostartKeyPath, kAutostartValueName),
              Quoted(folder_.Notifier()))
        << "the path as it is, quoted";
    EndNotifier(first);
}

TEST_F(NotifierEndToEnd, ObeysTheMainProgramsControlMessages) {
    const AroundToday events;
    folder_.WriteEventsFile(events.File());
    RunningProgram notifier = StartNotifier();
    const HWND firstAlert = WaitForAlert(notifier, "4 events approaching!");
    ASSERT_NE(firstAlert, nullptr);

    // The test stands in for the options dialog, which wants the count back.
    const HWND requester =
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const UINT notifyNow = Registered(ControlMessageName(ControlMessage::NotifyNow));
    SendMessageA(hidden_, Registered(ControlMessageName(ControlMessage::DaysInAdvance)), 14,
                 reinterpret_cast<LPARAM>(requester));
    SendMessageA(hidden_, notifyNow, 0, reinterpret_cast<LPARAM>(requester));

    EXPECT_FALSE(IsWindow(firstAlert));
    const HWND secondAlert = WaitForAlert(notifier, "5 events approaching!");
    ASSERT_NE(secondAlert, nullptr);
    std::vector<std::string> expected = events.LinesWithinAWeek();
    expected.push_back(events.EightDaysLine());
    EXPECT_EQ(ListBoxLines(GetDlgItem(secondAlert, IDC_ALERT_LINES)), expected);

    MSG reply{};
    EXPECT_TRUE(WaitUntil(
        [&] { return PeekMessageA(&reply, requester, notifyNow, notifyNow, PM_REMOVE) != 0; }));
    EXPECT_EQ(reply.wParam, 5u);
    DestroyWindow(requester);

    const UINT trayIcon = Registered(ControlMessageName(ControlMessage::TrayIcon));
    EXPECT_TRUE(TrayIconShown(hidden_));
    SendMessageA(hidden_, trayIcon, 0, 0);
    EXPECT_FALSE(TrayIconShown(hidden_));
    SendMessageA(hidden_, trayIcon, 1, 0);
    EXPECT_TRUE(TrayIconShown(hidden_));
    EXPECT_FALSE(StoredDword(setting::kShowTrayIcon.Name).has_value())
        << "the main program stores it";

    SendMessageA(hidden_, Registered(ControlMessageName(ControlMessage::KillNotifier)), 0, 1);
    EXPECT_EQ(notifier.WaitForExit(10s), 0ul);
}

TEST_F(NotifierEndToEnd, TrayCommands) {
    folder_.WriteEventsFile(kHeader);
    CopyFileW(WideFromUtf8(BesideThisProgram("desk_stand_in.exe")).c_str(),
              WideFromUtf8(folder_.Desk()).c_str(), FALSE);
    RunningProgram notifier = StartNotifier();
    ASSERT_TRUE(WaitUntil([&] { return StoredDword(setting::kLastNotify.Name).has_value(); }))
        << "a check that found nothing is recorded";
    EXPECT_TRUE(WaitUntil([&] {
        const UniqueHandle process(
            OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, notifier.ProcessId()));
        return GetPriorityClass(process.get()) == IDLE_PRIORITY_CLASS;
    })) << "waiting in idle mode";

    PostMessageA(hidden_, WM_COMMAND, IDM_CHECK_NOW, 0);
    const HWND nothing = WaitForMessageBox(notifier.ProcessId(), kNothingFoundCaption);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(MessageBoxText(nothing), "No Events Coming Up!");
    AnswerMessageBox(nothing, IDOK);

    PostMessageA(hidden_, WM_COMMAND, IDM_TURN_OFF_ON, 0);
    const HWND question = WaitForMessageBox(notifier.ProcessId(), kTurnOffCaption);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(
        MessageBoxText(question),
        "Are you sure?\r\nIf you choose \"Yes\", the notifier will be turned off and you will "
        "NOT be notified of upcoming birthdays until you turn it back on.");
    AnswerMessageBox(question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    // Turning it on again asks nothing: the command is answered at once, where
    // a question would hold the answer back until the user replied.
    DWORD_PTR ignored = 0;
    EXPECT_NE(SendMessageTimeoutA(hidden_, WM_COMMAND, IDM_TURN_OFF_ON, 0, SMTO_ABORTIFHUNG, 10000,
                                  &ignored),
              0)
        << "turning it on asks";
    EXPECT_EQ(FindTopWindow(notifier.ProcessId(), kDialogClass, kTurnOffCaption), nullptr);

    EXPECT_TRUE(TrayIconShown(hidden_));
    SendMessageA(hidden_, WM_COMMAND, IDM_REMOVE_ICON, 0);
    EXPECT_FALSE(TrayIconShown(hidden_));
    EXPECT_EQ(StoredDword(setting::kShowTrayIcon.Name), 0u);

    SendMessageA(hidden_, WM_COMMAND, IDM_LAUNCH_DESK, 0);
    EXPECT_TRUE(WaitUntil([&] {
        return GetFileAttributesW(WideFromUtf8(folder_.File("desk_started.txt")).c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    }));
    EndNotifier(notifier);
}

TEST_F(NotifierEndToEnd, TheTrayIconComesBackWithANewNotificationArea) {
    folder_.WriteEventsFile(kHeader);
    RunningProgram notifier = StartNotifier();
    ASSERT_TRUE(WaitUntil([&] { return TrayIconShown(hidden_); }));

    // What a restarted shell looks like to the notifier: its icon is gone,
    // then every top-level window hears that the notification area is back.
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = hidden_;
    record.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));
    EXPECT_FALSE(TrayIconShown(hidden_));
    SendMessageA(hidden_, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(TrayIconShown(hidden_));
    EndNotifier(notifier);
}

TEST_F(NotifierEndToEnd, AfterSleepOrAClockChangeADueCheckRunsAtOnce) {
    struct Case {
        const char* story;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"woken from sleep", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
        {"clock changed", WM_TIMECHANGE, 0},
    };
    folder_.WriteEventsFile(AroundToday().File());
    for (const Case& c : cases) {
        const auto now = static_cast<std::uint32_t>(std::time(nullptr));
        StoreDword(setting::kLastNotify.Name, now);
        RunningProgram notifier = StartNotifier();
        // Checked only now, nothing is due (that a restart within the period
        // stays quiet is shown above).
        ASSERT_EQ(FindTopWindow(notifier.ProcessId(), kDialogClass), nullptr) << c.story;

        // Hours went by while the computer slept, or the clock moved on.
        const std::uint32_t hoursAgo = now - 3 * 3600;
        StoreDword(setting::kLastNotify.Name, hoursAgo);
        SendMessageA(hidden_, c.message, c.wParam, 0);
        EXPECT_NE(WaitForAlert(notifier, "4 events approaching!"), nullptr) << c.story;
        EndNotifier(notifier);
    }
}

TEST_F(NotifierEndToEnd, ABadRecordIsShownAndTheNotifierKeepsAnswering) {
    const std::string bytes = std::string(kHeader) + "Jane,Doe,Birthday,3,14\r\n";
    folder_.WriteEventsFile(bytes);
    RunningProgram notifier = StartNotifier();
    const HWND box = WaitForMessageBox(notifier.ProcessId(), kWarningCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box),
              "Bad record in birthdays file\r\nLast Name: Doe\r\nFirst Name: Jane\r\nMonth: "
              "3\r\nDay: 14");
    AnswerMessageBox(box, IDOK);

    DWORD_PTR answer = 0;
    EXPECT_NE(
        SendMessageTimeoutA(hidden_, Registered(ControlMessageName(ControlMessage::DaysInAdvance)),
                            7, 0, SMTO_ABORTIFHUNG, 5000, &answer),
        0);
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(ReadBytes(folder_.EventsFile()), bytes);
    EndNotifier(notifier);
}

TEST_F(NotifierEndToEnd, ACheckFromTheTrayThatCouldNotReadTheFileNeverSaysNothingIsComingUp) {
    folder_.WriteEventsFile(std::string(kHeader) + "Jane,Doe,Birthday,3,14\r\n");
    RunningProgram notifier = StartNotifier();
    const HWND first = WaitForMessageBox(notifier.ProcessId(), kWarningCaption);
    ASSERT_NE(first, nullptr);
    AnswerMessageBox(first, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }));

    PostMessageA(hidden_, WM_COMMAND, IDM_CHECK_NOW, 0);
    // The report opens from the message loop once the tray's command has
    // returned; a "nothing coming up" box would have opened before it.
    const HWND report = WaitForMessageBox(notifier.ProcessId(), kWarningCaption);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(FindTopWindow(notifier.ProcessId(), kDialogClass, kNothingFoundCaption), nullptr);
    AnswerMessageBox(report, IDOK);
    EndNotifier(notifier);
}

// While the tray's "turn off?" question is open the icon is hidden from the
// options dialog: a notifier turned off without an icon could never be
// turned on again, so the Yes given afterwards leaves it on.
TEST_F(NotifierEndToEnd, AYesToTurningOffAfterTheIconWasHiddenLeavesTheNotifierOn) {
    folder_.WriteEventsFile(kHeader);
    RunningProgram notifier = StartNotifier();
    ASSERT_TRUE(WaitUntil([] { return StoredDword(setting::kLastNotify.Name).has_value(); }));

    PostMessageA(hidden_, WM_COMMAND, IDM_TURN_OFF_ON, 0);
    const HWND question = WaitForMessageBox(notifier.ProcessId(), kTurnOffCaption);
    ASSERT_NE(question, nullptr);
    SendMessageA(hidden_, Registered(ControlMessageName(ControlMessage::TrayIcon)), 0, 0);
    ASSERT_FALSE(TrayIconShown(hidden_));
    AnswerMessageBox(question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));

    // Still on, the same command asks again (turned off, it would turn the
    // notifier on without a word).
    PostMessageA(hidden_, WM_COMMAND, IDM_TURN_OFF_ON, 0);
    const HWND again = WaitForMessageBox(notifier.ProcessId(), kTurnOffCaption);
    ASSERT_NE(again, nullptr);
    AnswerMessageBox(again, IDNO);
    EndNotifier(notifier);
}

}  // namespace
