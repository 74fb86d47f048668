// The main program as a user meets it: started in a fresh program folder, its
// dialogs found by caption and pressed, and what it leaves behind (the events
// file and its backup, the settings, the notifier, the files it asked the
// shell to open) looked at afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "desk/resource.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "named_mutex.h"
#include "planted_library.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "shell_open_recorder.h"
#include "stand_in_starts.h"
#include "stored_settings.h"
#include "system_error_text.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {

// The rule printed under each heading of the report: 74 dashes and a line end.
const std::string kRule = std::string(74, '-') + "\r\n";
// The two events in the report's padded columns. March 7 comes before December 25, and Lee before
// Smith, so both orders list them alike.
const std::string kTwoEventsLines =
    "Ann     Lee    Birthday             March 7, 1970\r\n"
    "Robert  Smith  Wedding Anniversary  December 25\r\n";
// The count line, then the same events sorted by date and sorted by name.
const std::string kTwoEventsDump = "2 Events\r\n\r\nSorted by Date\r\n" + kRule + kTwoEventsLines +
                                   "\r\nSorted by Name\r\n" + kRule + kTwoEventsLines;
// With no events, both headings and rules appear with nothing under them.
const std::string kEmptyDump =
    "0 Events\r\n\r\nSorted by Date\r\n" + kRule + "\r\nSorted by Name\r\n" + kRule;

// Returns INVALID_FILE_ATTRIBUTES for a missing path, so an exact comparison with an attribute set
// also fails when the file is gone.
DWORD AttributesOf(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str());
}
bool Exists(const std::string& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

// A notifier counts as running while its named mutex can be opened; SYNCHRONIZE access is asked
// for only to test that the mutex exists.
bool NotifierRunning() {
    return UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName)).IsValid();
}

std::string LogOnUserName() {
    // The buffer is filled with NULs, so a name shorter than 1024 always has a NUL to cut at.
    std::string name(1024, '\0');
    DWORD size = static_cast<DWORD>(name.size());
    // On failure the name is empty, and the expected welcome then quotes an empty name.
    if (!GetUserNameA(name.data(), &size)) return {};
    name.resize(name.find('\0'));
    return name;
}

// Compared whole against the welcome control, so it must follow the program's text character for
// character, including the quoted logon name.
std::string WelcomeText() {
    return "Welcome \"" + LogOnUserName() +
           "\" to Event 'Quillon\r\nWe hope you find it useful\r\n\r\n"
           "Please Read This Information!\r\n"
           "\r\nAfter you click the OK button below, the main Event 'Quillon program will run.  "
           "This is where you enter your friends' and family's events, and set the options for "
           "the automatic notification of upcoming events.  "
           "Important:  You do not need to leave the main Event 'Quillon program running in order "
           "to be notified of events.  "
           "Just use the main program to enter/delete events and set up the notification "
           "options.  The notfier will be started automatically (you don't have to do anything), "
           "is independent of the main Event 'Quillon program and runs continuously and quietly "
           "in the background.";
}

class DeskEndToEnd : public testing::Test {
protected:
    // A notifier or main menu left over from an earlier test would be found by this test's waits,
    // so the test stops at once if one is there.
    void SetUp() override {
        ResetToFreshInstallation();
        ASSERT_FALSE(NotifierRunning()) << "a notifier still runs";
        ASSERT_EQ(FindTopWindow(0, kDialogClass, kMainMenuCaption), nullptr)
            << "a main program still runs";
    }

    // The stand-in notes every start of the notifier in the folder.
    void UseStandInNotifier() const {
        // With FALSE, CopyFileW overwrites a notifier already in the folder.
        ASSERT_TRUE(CopyFileW(WideFromUtf8(QUILLON_HERALD_STAND_IN).c_str(),
                              WideFromUtf8(folder_.Notifier()).c_str(), FALSE));
    }
    int NotifierStarts() const { return NotifierStartsNoted(folder_); }

    // The backup sits beside the events file, with ".bak" added to its full name.
    std::string BackupFile() const { return folder_.EventsFile() + ".bak"; }
    std::string DumpFile() const { return folder_.File("eventdump.txt"); }

    // An events file and a backup as the last normal end of the program left them.
    void WriteProtectedFiles(const std::string& events, const std::string& backup) const {
        folder_.WriteEventsFile(events);
        SetFileAttributesW(WideFromUtf8(folder_.EventsFile()).c_str(), kProtectedEvents);
        WriteBytes(BackupFile(), backup);
        SetFileAttributesW(WideFromUtf8(BackupFile()).c_str(), kProtectedBackup);
    }

    // Searches only the given program's windows, so another process's dialog with the same caption
    // is not taken.
    static HWND WaitForDialog(const RunningProgram& program, const std::string& caption) {
        return WaitForShownDialog(program.ProcessId(), caption);
    }

    // A start that shows the main menu straight away and is left with Done:
    // a "Database missing!" warning would have had to be answered first.
    void StartAndLeaveWithoutAWarning() const {
        RunningProgram desk(folder_.Desk());
        const HWND menu = WaitForDialog(desk, kMainMenuCaption);
        ASSERT_NE(menu, nullptr) << "no main menu; a warning? "
                                 << (FindTopWindow(desk.ProcessId(), kDialogClass, kWarningCaption)
                                         ? "yes"
                                         : "no");
        PressButton(menu, IDCANCEL);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    }

    // One folder for the whole test; the files written into it persist from one start to the next.
    ProgramFolder folder_;
};

TEST_F(DeskEndToEnd, TheFirstRunWelcomesTheUserAndStartsTheNotifierBeforeTheMainMenu) {
    RunningProgram desk(folder_.Desk());
    const HWND welcome = WaitForDialog(desk, kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);
    // The version is read while the welcome is still up, to show it was stored before the welcome
    // appeared.
    const auto version = LoadRawValue(kSettingsKeyPath, setting::kVersionName);
    ASSERT_TRUE(version.has_value()) << "stored before the welcome shows";
    EXPECT_EQ(version->type, static_cast<DWORD>(REG_SZ));
    // The four-byte literal includes the NUL, so the stored string must carry its terminator.
    EXPECT_EQ(version->bytes, std::string("1.0\0", 4));
    EXPECT_FALSE(NotifierRunning()) << "started once the welcome is closed";

    const HWND text = GetDlgItem(welcome, IDC_WELCOME_TEXT);
    EXPECT_EQ(EditControlText(text), WelcomeText());
    // Polls until at least one pixel of the colour appears on screen within the text control,
    // since the text may be drawn after the dialog shows.
    const auto shows = [&](COLORREF colour) {
        return WaitUntil([&] { return ScreenPixelsOfColour(text, colour) > 0; });
    };
    EXPECT_TRUE(shows(RGB(180, 0, 0))) << "the greeting in dark red";
    EXPECT_TRUE(shows(RGB(255, 0, 0))) << "the important run in red";
    EXPECT_TRUE(shows(RGB(0, 0, 0))) << "the other runs in black";

    // Escape and Cancel are both tried first; once those messages have been handled, the welcome
    // must still be open.
    PostMessageA(GetDlgItem(welcome, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
    PressButton(welcome, IDCANCEL);
    ASSERT_TRUE(PostedMessagesHandled(GetDlgItem(welcome, IDOK))) << "only OK closes the welcome";

    PressButton(welcome, IDOK);
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    // The notifier is running by the time the main menu shows.
    EXPECT_TRUE(NotifierRunning());
    EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kWarningCaption), nullptr)
        << "no events file is expected on the first run";

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    // Leaving a first run writes just the header, so later starts find an events file and give no
    // warning.
    EXPECT_EQ(ReadBytes(folder_.EventsFile()), kHeader)
        << "nothing was saved: a file without events, so that no later start calls it missing";
    EXPECT_EQ(AttributesOf(folder_.EventsFile()), kProtectedEvents);
    EXPECT_FALSE(Exists(BackupFile()));
    // This test uses the real notifier, so its window stays after the program ends.
    EXPECT_NE(WaitForTopWindow(0, kNotifierWindowClass), nullptr);

    // Two later starts must each reach the menu directly, leaving the header-only file unchanged
    // and with no backup.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        StartAndLeaveWithoutAWarning();
    }
    EXPECT_EQ(ReadBytes(folder_.EventsFile()), kHeader);
    EXPECT_FALSE(Exists(BackupFile())) << "a file without events is not backed up";
}

// A program unpacked into Downloads may find there whatever a web page put
// there: here libraries named as the one the welcome asks for and one the
// system loads for the program's windows.
TEST_F(DeskEndToEnd, LoadsTheSystemsLibrariesNotThoseBesideTheProgram) {
    // Both libraries are planted beside the program before it starts, so they are in place for
    // every load it makes.
    const PlantedLibrary richEdit(folder_.Desk(), "RICHED32.DLL");
    const PlantedLibrary themes(folder_.Desk(), "UXTHEME.DLL");
    RunningProgram desk(folder_.Desk());
    // The planted RICHED32.DLL would provide no rich-edit control for it.
    const HWND welcome = WaitForDialog(desk, kWelcomeCaption);
    // Checked once the welcome shows; the full welcome text then shows the rich-edit control came
    // from the system.
    EXPECT_FALSE(richEdit.Loaded());
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(EditControlText(GetDlgItem(welcome, IDC_WELCOME_TEXT)), WelcomeText());

    PressButton(welcome, IDOK);
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    // Checked again after the program has ended, so a load during the rest of the run is caught
    // too.
    EXPECT_FALSE(richEdit.Loaded());
    EXPECT_FALSE(themes.Loaded());
}

TEST_F(DeskEndToEnd, ASecondCopyEndsAtOnceWithoutAWindow) {
    // The welcome is marked as shown and both files exist, so the first copy goes straight to its
    // menu.
    MarkWelcomeShown();
    WriteProtectedFiles(kTwoEvents, kTwoEvents);
    RunningProgram first(folder_.Desk());
    const HWND menu = WaitForDialog(first, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);

    RunningProgram second(folder_.Desk());
    bool secondShowedADialog = false;
    // While the second copy runs, each poll records whether it ever showed a dialog; the |= keeps
    // a sighting once made.
    EXPECT_TRUE(WaitUntil([&] {
        secondShowedADialog |= FindTopWindow(second.ProcessId(), kDialogClass) != nullptr;
        return !second.IsRunning();
    }));
    // The second copy has already ended, so no wait is needed to read its exit code.
    EXPECT_EQ(second.WaitForExit(0ms), 0ul);
    EXPECT_FALSE(secondShowedADialog);
    EXPECT_TRUE(IsWindow(menu)) << "the first copy is not disturbed";

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(first.WaitForExit(10s), 0ul);
}

TEST_F(DeskEndToEnd, AMissingEventsFileIsRestoredFromTheBackup) {
    MarkWelcomeShown();
    // Only the backup is written; the events file is absent.
    WriteBytes(BackupFile(), kTwoEvents);
    SetFileAttributesW(WideFromUtf8(BackupFile()).c_str(), kProtectedBackup);
    // Notes the .txt files the shell is asked to open, so the report can be awaited.
    const ShellOpenRecorder viewer(".txt");
    RunningProgram desk(folder_.Desk());

    const HWND warning = WaitForDialog(desk, kWarningCaption);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(MessageBoxText(warning),
              "Database missing!\r\nCould not find the events file\r\nContinuing with backup "
              "file...");
    AnswerMessageBox(warning, IDOK);

    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ReadBytes(folder_.EventsFile()), kTwoEvents);
    // Read-only is cleared while the program runs; the protected attributes return only once it
    // ends.
    EXPECT_FALSE(AttributesOf(folder_.EventsFile()) & FILE_ATTRIBUTE_READONLY)
        << "writable while the program runs";
    // The report is used to show that the backup's events were loaded into memory.
    PressButton(menu, IDC_EVENT_DUMP);
    ASSERT_TRUE(WaitUntil([&] { return !viewer.OpenedFiles().empty(); }));
    EXPECT_EQ(ReadBytes(DumpFile()), kTwoEventsDump) << "the backup's events are loaded";

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    EXPECT_EQ(AttributesOf(folder_.EventsFile()), kProtectedEvents);
    EXPECT_EQ(AttributesOf(BackupFile()), kProtectedBackup);
}

TEST_F(DeskEndToEnd, WithNeitherFileTheWarningNamesBothAndTheProgramGoesOnEmpty) {
    MarkWelcomeShown();
    const ShellOpenRecorder viewer(".txt");
    RunningProgram desk(folder_.Desk());

    const HWND warning = WaitForDialog(desk, kWarningCaption);
    ASSERT_NE(warning, nullptr);
    // Read as UTF-8 because the message carries the folder's full paths.
    EXPECT_EQ(MessageBoxTextUtf8(warning), "Database missing!\r\nCould not find the events file (" +
                                               folder_.EventsFile() + ")\r\nor the backup (" +
                                               BackupFile() + ")\r\nContinuing with no events...");
    AnswerMessageBox(warning, IDOK);

    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    PressButton(menu, IDC_EVENT_DUMP);
    ASSERT_TRUE(WaitUntil([&] { return !viewer.OpenedFiles().empty(); }));
    EXPECT_EQ(ReadBytes(DumpFile()), kEmptyDump);

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    // The header-only file is written at exit, so the next start does not warn again.
    EXPECT_EQ(ReadBytes(folder_.EventsFile()), kHeader) << "the user was told once";
    EXPECT_FALSE(Exists(BackupFile()));
    StartAndLeaveWithoutAWarning();

    // That file, gone in its turn, is missing again.
    SetFileAttributesW(WideFromUtf8(folder_.EventsFile()).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileW(WideFromUtf8(folder_.EventsFile()).c_str()));
    // Once that file is gone, the next start must warn once more.
    RunningProgram again(folder_.Desk());
    const HWND warningAgain = WaitForDialog(again, kWarningCaption);
    ASSERT_NE(warningAgain, nullptr);
    AnswerMessageBox(warningAgain, IDOK);
    const HWND menuAgain = WaitForDialog(again, kMainMenuCaption);
    ASSERT_NE(menuAgain, nullptr);
    PressButton(menuAgain, IDCANCEL);
    EXPECT_EQ(again.WaitForExit(10s), 0ul);
}

TEST_F(DeskEndToEnd, ABadRecordEndsTheProgramWithTheReadersMessageAndKeepsTheBackup) {
    MarkWelcomeShown();
    UseStandInNotifier();
    // A protected events file holding one bad record, beside a good backup.
    WriteProtectedFiles(kHeader + "Jane,Doe,Birthday,3,14\r\n", kTwoEvents);
    RunningProgram desk(folder_.Desk());

    const HWND error = WaitForDialog(desk, kEndingCaption);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(MessageBoxText(error),
              "Bad record in birthdays file\r\nLast Name: Doe\r\nFirst Name: Jane\r\nMonth: "
              "3\r\nDay: 14");
    AnswerMessageBox(error, IDOK);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);

    // This way out leaves the backup as it was, byte for byte, and starts no notifier.
    EXPECT_EQ(ReadBytes(BackupFile()), kTwoEvents);
    EXPECT_EQ(AttributesOf(BackupFile()), kProtectedBackup);
    EXPECT_EQ(NotifierStarts(), 0);
}

// Each way out of the main menu, with each state of "Run Notifier".
struct LeavingCase {
    const char* Name;
    // Called with the main menu to leave it.
    std::function<void(HWND menu)> Leave;
    std::optional<std::uint32_t> RunNotifier;  // nothing: never stored
    // When true, the test starts the folder's notifier itself before the program runs.
    bool NotifierAlreadyRuns;
    // Includes a start made by the test itself. In the close-box row the one start is the test's
    // own, so the program must add none.
    int ExpectedNotifierStarts;
};

class LeavingTheMainMenu : public DeskEndToEnd, public testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTheMainMenu, ProtectsTheEventsFileRefreshesTheBackupAndStartsTheNotifier) {
    const LeavingCase& row = GetParam();
    MarkWelcomeShown();
    UseStandInNotifier();
    // Stored only when the row gives a value; otherwise the program uses its default.
    if (row.RunNotifier) StoreDword(setting::kRunNotifier.Name, *row.RunNotifier);
    std::optional<RunningProgram> notifier;
    if (row.NotifierAlreadyRuns) {
        // Kept in the optional so the notifier stays running until the test ends.
        notifier.emplace(folder_.Notifier());
        ASSERT_TRUE(WaitUntil(NotifierRunning));
    }
    // An older backup, lacking the latest event: refreshed without a word.
    WriteProtectedFiles(kTwoEvents, kHeader + "Ann,Lee,Birthday,3,7,1970\r\n");

    // Started only after the files are written and any notifier runs, since it reads both at
    // start-up.
    RunningProgram desk(folder_.Desk());
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    row.Leave(menu);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);

    // Every way out ends the same way for the files: both are protected again and equal the
    // two-event file.
    EXPECT_EQ(AttributesOf(folder_.EventsFile()), kProtectedEvents);
    EXPECT_EQ(AttributesOf(BackupFile()), kProtectedBackup);
    EXPECT_EQ(ReadBytes(folder_.EventsFile()), kTwoEvents);
    EXPECT_EQ(ReadBytes(BackupFile()), kTwoEvents);
    EXPECT_EQ(NotifierStarts(), row.ExpectedNotifierStarts);
}

INSTANTIATE_TEST_SUITE_P(
    , LeavingTheMainMenu,
    testing::Values(
        LeavingCase{"DoneStartsTheNotifier", [](HWND menu) { PressButton(menu, IDCANCEL); },
                    std::nullopt, false, 1},
        LeavingCase{"CloseBoxDoesNotStartASecondNotifier",
                    [](HWND menu) { PostMessageA(menu, WM_SYSCOMMAND, SC_CLOSE, 0); }, 1u, true, 1},
        LeavingCase{"EscapeKeyLeavesAKilledNotifierAlone",
                    [](HWND menu) {
                        // Escape is sent to a control inside the menu; with Run Notifier 0, no
                        // start is expected.
                        PostMessageA(GetDlgItem(menu, IDC_VIEW_EVENTS), WM_KEYDOWN, VK_ESCAPE, 0);
                    },
                    0u, false, 0}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.Name); });

// The events file's lock is held elsewhere when the program starts.
class LockedAtStartUp : public DeskEndToEnd, public testing::WithParamInterface<bool> {};

TEST_P(LockedAtStartUp, TheUserChoosesBetweenEndingAndGoingOnUnlocked) {
    const bool endProgram = GetParam();
    MarkWelcomeShown();
    UseStandInNotifier();
    WriteProtectedFiles(kTwoEvents, kHeader);
    // The test creates and holds the file-access mutex before the program starts, so the program's
    // wait for it fails.
    NamedMutex heldElsewhere(kFileAccessMutexName, true, kFileAccessTimeoutMs);
    RunningProgram desk(folder_.Desk());

    // The question is found by its literal caption "Error".
    const HWND question = WaitForDialog(desk, "Error");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question),
              "WFSO(fileAccessMutex) failed -- Exit Program?\r\n(It's dangerous to continue)");
    AnswerMessageBox(question, endProgram ? IDYES : IDNO);

    if (endProgram) {
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
        // Ending here skips the backup refresh, so the backup stays header-only.
        EXPECT_EQ(ReadBytes(BackupFile()), kHeader) << "no backup on this way out";
        EXPECT_EQ(NotifierStarts(), 0);
        return;
    }
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    // Going on without the lock still leads to the normal way out, which refreshes the backup and
    // starts the notifier.
    EXPECT_EQ(ReadBytes(BackupFile()), kTwoEvents);
    EXPECT_EQ(NotifierStarts(), 1);
}

INSTANTIATE_TEST_SUITE_P(, LockedAtStartUp, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "YesEnds" : "NoGoesOn";
                         });

// The report of the events in memory, opened in the text viewer; it replaces
// whatever an earlier report left, however long.
struct DumpCase {
    const char* Name;
    // Written as the events file before the program starts.
    std::string EventsFile;
    std::string ExpectedDump;
};

class EventDumpCommand : public DeskEndToEnd, public testing::WithParamInterface<DumpCase> {};

TEST_P(EventDumpCommand, WritesTheReportBesideTheProgramAndOpensIt) {
    MarkWelcomeShown();
    folder_.WriteEventsFile(GetParam().EventsFile);
    // An earlier report longer than either expected report; any of it left over would show in the
    // comparison.
    WriteBytes(DumpFile(), std::string(4000, 'x') + "\r\n");
    const ShellOpenRecorder viewer(".txt");
    RunningProgram desk(folder_.Desk());
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);

    PressButton(menu, IDC_EVENT_DUMP);
    ASSERT_TRUE(WaitUntil([&] { return !viewer.OpenedFiles().empty(); }));
    // Exactly one file is opened, and it is the report.
    EXPECT_EQ(viewer.OpenedFiles(), std::vector<std::string>{DumpFile()});
    EXPECT_EQ(ReadBytes(DumpFile()), GetParam().ExpectedDump);

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
}

INSTANTIATE_TEST_SUITE_P(, EventDumpCommand,
                         testing::Values(DumpCase{"TwoEvents", kTwoEvents, kTwoEventsDump},
                                         DumpCase{"NoEvents", kHeader, kEmptyDump}),
                         [](const testing::TestParamInfo<DumpCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(DeskEndToEnd, ADumpThatCannotBeWrittenIsReportedAndNothingIsOpened) {
    MarkWelcomeShown();
    folder_.WriteEventsFile(kTwoEvents);
    // A folder in the report's place: no file can take it.
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(DumpFile()).c_str(), nullptr));
    const ShellOpenRecorder viewer(".txt");
    RunningProgram desk(folder_.Desk());
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);

    PressButton(menu, IDC_EVENT_DUMP);
    // Pressing the report button shows a warning box rather than ending the program.
    const HWND error = WaitForDialog(desk, kWarningCaption);
    ASSERT_NE(error, nullptr);
    // Where, then why: the system's own words.
    EXPECT_EQ(MessageBoxTextUtf8(error), "Could not write the event dump to\r\n" + DumpFile() +
                                             "\r\n" + SystemErrorText(ERROR_ACCESS_DENIED));
    AnswerMessageBox(error, IDOK);

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    // A viewer the program started before it ended runs already.
    EXPECT_TRUE(viewer.OpenedFilesOnceNoted().empty());
}

TEST_F(DeskEndToEnd, HelpOpensThePageThatShipsBesideThePrograms) {
    MarkWelcomeShown();
    folder_.WriteEventsFile(kHeader);
    // Records .html opens, so the shell hands the page to the recorder instead of a browser.
    const ShellOpenRecorder browser(".html");
    RunningProgram desk(folder_.Desk());
    const HWND menu = WaitForDialog(desk, kMainMenuCaption);
    ASSERT_NE(menu, nullptr);

    PressButton(menu, IDHELP);
    ASSERT_TRUE(WaitUntil([&] { return !browser.OpenedFiles().empty(); }));
    // The page sits in the program folder.
    const std::string page = folder_.File("quillon_help.html");
    EXPECT_EQ(browser.OpenedFiles(), std::vector<std::string>{page});
    // The page must mention the notifier's program name, so an empty or unrelated file beside the
    // program would not pass.
    EXPECT_NE(ReadBytes(page).find("quillon_herald.exe"), std::string::npos);

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
}

// The shell's "open" for .html files runs `command`, for as long as the
// object lives.
class HtmlOpensWith {
public:
    // The earlier class is read in the initialiser, before the constructor body changes it.
    explicit HtmlOpensWith(const std::string& command) : previousClass_(DefaultValue(".html")) {
        // The command is written before .html is pointed at the class, so .html never names a
        // class that has no command.
        SetDefault(std::string(kClass) + "\\shell\\open\\command", command);
        SetDefault(".html", kClass);
    }
    ~HtmlOpensWith() {
        // Where .html had no string default before, its key is deleted rather than given one.
        if (previousClass_) {
            SetDefault(".html", *previousClass_);
        } else {
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".html");
        }
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kClass);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, kClass);
    }
    // Not copyable: two copies would each restore the registry, the second after the first had
    // already done it.
    HtmlOpensWith(const HtmlOpensWith&) = delete;
    HtmlOpensWith& operator=(const HtmlOpensWith&) = delete;

private:
    static constexpr char kClass[] = "QuillonTestHtmlViewer";

    // A first call gets the size, a second reads the value. Either failing, including when the
    // default is not a string, gives nullopt.
    static std::optional<std::string> DefaultValue(const char* key) {
        DWORD size = 0;
        if (RegGetValueA(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, nullptr,
                         &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::string value(size, '\0');
        if (RegGetValueA(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, value.data(),
                         &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // The size counts the terminator, so the text is cut at its first NUL.
        value.resize(value.find('\0'));
        return value;
    }
    static void SetDefault(const std::string& key, const std::string& text) {
        // The size includes the NUL, so the REG_SZ value is stored with its terminator.
        RegSetKeyValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, text.c_str(),
                        static_cast<DWORD>(text.size() + 1));
    }

    // nullopt means .html had no string default before this object was made.
    std::optional<std::string> previousClass_;
};

// Where the page cannot be opened, the user is told so and where the page
// is, instead of waiting for a page that never comes: no program behind the
// shell's "open", one that ends at once with a failure (as Wine's hand-over
// to a Linux browser does when there is none), or the page deleted.
TEST_F(DeskEndToEnd, HelpThatCannotOpenThePageSaysSoAndNamesThePage) {
    MarkWelcomeShown();
    folder_.WriteEventsFile(kHeader);
    const std::string page = folder_.File("quillon_help.html");
    // A way for opening the page to fail, and the .html handler set up for it.
    struct Case {
        const char* what;
        const char* viewer;  // null: the recorder, which would note the page
    };
    const Case cases[] = {
        {"no program to open it", "\"C:\\nowhere\\browser.exe\" \"%1\""},
        {"a program that finds no browser", "C:\\windows\\system32\\cmd.exe /c exit 1 \"%1\""},
        {"the page deleted", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each row's recorder or registry change ends with that row.
        std::optional<ShellOpenRecorder> browser;
        std::optional<HtmlOpensWith> viewer;
        if (c.viewer) {
            viewer.emplace(c.viewer);
        } else {
            browser.emplace(".html");
            ASSERT_TRUE(DeleteFileW(WideFromUtf8(page).c_str()));
        }
        RunningProgram desk(folder_.Desk());
        const HWND menu = WaitForDialog(desk, kMainMenuCaption);
        ASSERT_NE(menu, nullptr);

        PressButton(menu, IDHELP);
        const HWND box = WaitForMessageBox(desk.ProcessId(), kWarningCaption);
        ASSERT_NE(box, nullptr) << "nothing said";
        EXPECT_EQ(MessageBoxTextUtf8(box),
                  "Could not open the help page\r\n" + page + "\r\n\r\nOpen it in a web browser.");
        AnswerMessageBox(box, IDOK);
        // The deleted page must not have reached the recorder.
        if (browser) {
            EXPECT_TRUE(browser->OpenedFilesOnceNoted().empty());
        }

        // The menu must be enabled again before Done can be pressed.
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(menu); }));
        PressButton(menu, IDCANCEL);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    }
}

}  // namespace
