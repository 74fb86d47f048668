// The installer as a Windows user meets it, run silently as a deployment
// would and through its wizard: where it puts the programs, that the
// installed programs run from there, an installation over an earlier one
// (in place, or in another folder), what its uninstaller removes and what it
// keeps, and what the pages say on the way.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "child_process.h"
#include "desktop.h"
#include "field_input.h"
#include "file_bytes.h"
#include "file_system_path.h"
#include "fresh_installation.h"
#include "gdi_guards.h"
#include "held_file.h"
#include "installation.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "unique_handle.h"
#include "unwritable_folder.h"
#include "wide_text.h"
#include "wizard.h"

namespace {

// The DisplayName that the Apps & features entry must hold after an install; the first test
// compares the registry value against it as it stands.
constexpr char kProductName[] = "Event 'Quillon";
// The window captions by which each Wizard below finds its window: one for setup, one for the
// uninstaller.
constexpr char kSetupCaption[] = "Event 'Quillon Setup";
constexpr char kUninstallCaption[] = "Event 'Quillon Uninstall";
// The finish page's check box that would start the main program. LeaveTheFinishPage clears it so
// that no main program is left running after the setup ends.
constexpr char kOpenNowBox[] = "Open Event 'Quillon now";
// The check box on the uninstaller's data page. A page that holds this text is how the tests know
// they have reached that page, and a first page without it shows that they have not.
constexpr char kRemoveDataBox[] = "Also delete my events and settings";
// Part of the folder page's text. The tests use it to know they are on the folder page, and, after
// a refusal, that setup has gone back to it.
constexpr char kFolderPageText[] = "choose a folder that you can write to";
// The message that both setup and the uninstaller show while the main program is open; the same
// text is expected from each.
constexpr char kProgramOpen[] =
    "Event 'Quillon is open. Please leave it with its \"Done\" button, then press Retry.";
// The folder field of the setup's folder page.
constexpr int kFolderFieldId = 1019;
// The uninstaller's first page: the label before the folder, and the folder.
constexpr int kUninstallingFromId = 1029;
// The control that shows the folder on the uninstaller's first page; the label before it must end
// at or left of this control's left edge.
constexpr int kUninstallFolderId = 1000;

// The files that must match the shipped copies byte for byte after an install and be gone after an
// uninstall. The uninstaller and the event files are left out because they follow other rules.
const char* const kShippedFiles[] = {"quillon_desk.exe", "quillon_herald.exe", "quillon_help.html"};

// The attributes the main program gives its events file. ExpectEventFilesIn requires exactly
// these, so a copy or move that drops the read-only flag fails it.
constexpr DWORD kProtectedEvents = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
// The backup carries the events file's attributes and is hidden as well.
constexpr DWORD kProtectedBackup =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
// A header and one event row: a file that counts as the user's events and must be kept, moved or
// deleted as a whole.
const std::string kEvents =
    "FirstName,LastName,Description,Month,Day,Year\r\nAnn,Lee,Birthday,3,7,1970\r\n";
// The backup's content is the header alone; only its presence and its attributes matter to the
// checks.
const std::string kBackup = "FirstName,LastName,Description,Month,Day,Year\r\n";
// What a fresh install writes as its events file: the header without any row. A file like this
// counts as no user data, so an uninstall may remove it.
const std::string kNoEvents = "FirstName,LastName,Description,Month,Day,Year\r\n";
// A different event row, so that a check can tell which folder's events ended up where.
const std::string kOtherEvents =
    "FirstName,LastName,Description,Month,Day,Year\r\nBo,Kay,Wedding,6,1,-1\r\n";

// Any result other than INVALID_FILE_ATTRIBUTES means the path is there, whether it is a file or a
// folder.
bool Exists(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// For a missing file this is INVALID_FILE_ATTRIBUTES, which never equals the protected masks, so
// an expectation on a missing file fails rather than passes.
DWORD AttributesOf(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str());
}

// A folder the user may choose instead of the suggested one, named with
// letters that no one ANSI code page holds.
std::string OtherFolder() { return InstallFolder() + " Żółw 日本 events"; }
// Joins with one backslash and no check, so `folder` must not end in a separator. For example,
// "C:\A" and "events.csv" give "C:\A\events.csv".
std::string FileIn(const std::string& folder, const std::string& name) {
    return folder + "\\" + name;
}

// Returns only names, not paths, as UTF-8. They are sorted so that comparing them with a literal
// vector does not depend on the order in which the folder lists them. The iterator throws
// std::filesystem::filesystem_error when the folder is missing.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FileSystemPath(folder)))
        names.push_back(Utf8PathText(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the box's state with a message rather than a mouse click.
void SetChecked(HWND box, bool checked) {
    SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The notifier's hidden window exists from the end of its start-up; its
// running mutex exists earlier, and a little longer at its end.
bool NotifierWindowExists() { return FindTopWindow(0, kNotifierWindowClass) != nullptr; }

// The mutex opens only while some process holds it, so this reports the notifier from early in its
// start-up until just after its end. The temporary handle closes at the end of the expression, so
// the test does not keep the mutex alive.
bool NotifierRunning() {
    return UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName)).IsValid();
}

// A REG_SZ value as UTF-8 text, without its terminating NUL; empty when
// missing.
std::string UserString(const std::string& keyPath, const std::string& name) {
    // An empty result stands both for a missing value and for an empty one; the callers only ever
    // expect non-empty text.
    return LoadUserStringUtf8(keyPath, name).value_or("");
}

// Paths compare without regard to case, as Windows compares them.
bool SamePath(const std::string& a, const std::string& b) {
    // Compares the texts as they are: slashes and trailing backslashes are not made alike, so both
    // sides must be written the same way, for example both quoted.
    return lstrcmpiW(WideFromUtf8(a).c_str(), WideFromUtf8(b).c_str()) == 0;
}

// The notifier's entry under the Run key, as UTF-8; empty when it is absent.
std::string AutostartValue() { return UserString(kAutostartKeyPath, kAutostartValueName); }

// The key of the maker, which holds the settings key.
std::string PublisherKeyPath() {
    // Copied into a std::string so that it can be searched and cut.
    const std::string settings = kSettingsKeyPath;
    // Drops the last part: for a path A\B\C this gives A\B. With no backslash, rfind gives npos
    // and the whole path comes back.
    return settings.substr(0, settings.rfind('\\'));
}

// Carries the sought text into the enumeration callback and the found window back out. `part` is a
// reference, so a search must not outlive the string it was made from; ControlWith keeps both on
// one stack frame.
struct ControlSearch {
    const std::string& part;
    HWND found = nullptr;
};

// Returning TRUE lets EnumChildWindows go on to the next control, and FALSE stops it at the first
// visible match. Hidden controls are skipped even when their text matches, because a page can keep
// controls it does not show.
BOOL CALLBACK MatchControlWith(HWND control, LPARAM parameter) {
    auto& search = *reinterpret_cast<ControlSearch*>(parameter);
    if (!IsWindowVisible(control) ||
        EditControlText(control).find(search.part) == std::string::npos)
        return TRUE;
    search.found = control;
    return FALSE;
}

// The visible control of the page whose text holds `part`; null when none.
HWND ControlWith(HWND page, const std::string& part) {
    // `found` starts out null, so a page without any match gives nullptr. EnumChildWindows also
    // visits the children of children.
    ControlSearch search{part};
    EnumChildWindows(page, MatchControlWith, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// True when an edit control shows every line of its text without scrolling:
// its last character lies a whole line inside its client area.
bool ShowsAllItsText(HWND edit) {
    // Empty text fails at once, and so does an edit scrolled past its first line, because every
    // part of the text could then not be in view together.
    const auto length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    if (length < 1 || SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0) != 0) return false;
    // EM_POSFROMCHAR packs the character's client y into the high word. The cast through short
    // keeps a position above the client area negative instead of turning it into a large positive
    // number.
    const auto topOf = [&](WPARAM index) {
        return static_cast<int>(
            static_cast<short>(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0))));
    };
    // EM_LINEINDEX gives -1 when there is no second line. lineHeight is then 0, and the result is
    // false for text that fits on one line.
    const int secondLine = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, 1, 0));
    // The height of a line is the distance from the top of the first line to the top of the
    // second. For example, tops at 0 and 13 give 13.
    const int lineHeight = secondLine > 0 ? topOf(secondLine) - topOf(0) : 0;
    RECT client{};
    GetClientRect(edit, &client);
    // The last character's top plus one line must not pass the client bottom. For example, with a
    // last top of 52, a line height of 13 and a bottom of 70, 52 + 13 = 65 ≤ 70 holds; with a
    // bottom of 60 it fails.
    return lineHeight > 0 && topOf(length - 1) + lineHeight <= client.bottom;
}

// The width of `text` in the wizards' font, 8-point "MS Shell Dlg", on
// this screen.
int WidthInDialogFont(const std::wstring& text) {
    // Measures on the screen's device context, so the width is in the screen's pixels, like the
    // control rectangles it is compared with.
    const WindowDc screen(nullptr);
    // A negative height asks for the character height in pixels. At 96 dots per inch, MulDiv(8,
    // 96, 72) rounds 10.67 up to 11, so the request is for -11.
    const UniqueGdiObject font(CreateFontW(-MulDiv(8, GetDeviceCaps(screen.get(), LOGPIXELSY), 72),
                                           0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH, L"MS Shell Dlg"));
    // The font must be selected into the context before GetTextExtentPoint32W, or the width would
    // be that of the context's default font.
    const SelectedObject selected(screen.get(), font.get());
    SIZE size{};
    // size.cx is the text's width on one line, with no wrapping.
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// GetWindowRect gives screen coordinates, so rectangles of different controls can be compared with
// each other directly.
RECT PlaceOf(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    return place;
}

bool IsEditControl(HWND control) {
    // The class name is cut to fit 15 characters. An edit's class reads "Edit", which is how it is
    // told apart from a static label.
    char className[16] = {};
    GetClassNameA(control, className, sizeof(className));
    return lstrcmpiA(className, "Edit") == 0;
}

class InstallerEndToEnd : public testing::Test {
protected:
    // Reset first, then remove any installation left behind, then install. Every test therefore
    // starts from a fresh silent installation whose notifier may still be starting. An ASSERT
    // failing here keeps the test body from running.
    void SetUp() override {
        ResetToFreshInstallation();
        RemoveInstallation();
        ASSERT_EQ(InstallSilently(), 0u);
    }

    // Also clears OtherFolder, which several tests install into or keep events in, so that no
    // test's folders are left for the next one.
    void TearDown() override {
        EndAnyRunningNotifier();
        RemoveFolder(OtherFolder());
        RemoveInstallation();
        ResetToFreshInstallation();
    }

    static unsigned long InstallSilently() {
        // "/S" runs the setup without any window. The result is its exit code, with 0 for success;
        // a setup that does not end within RunToCompletion's default 60 s throws.
        return RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S"));
    }

    // The NSIS uninstaller copies itself elsewhere and returns at once unless
    // it is told with _?= to run in place; then it can be waited for.
    static unsigned long UninstallSilently(const std::string& options = {}) {
        // `options` comes before _?=, because NSIS takes everything after _?= as the folder. With
        // "/REMOVEUSERDATA" the line ends "/S /REMOVEUSERDATA _?=" and the folder; with no options
        // it ends "/S  _?=" and the folder, with two spaces.
        return RunToCompletion(CommandLineOf(InstalledFile("uninstall.exe"),
                                             "/S " + options + " _?=" + InstallFolder()));
    }

    // The events file and its backup as the main program leaves them,
    // replacing the file without events that the install wrote.
    static void WriteProtectedEventFiles(const std::string& folder = InstallFolder(),
                                         const std::string& events = kEvents) {
        // Both files sit directly in `folder`, beside the programs, as the other checks expect.
        const std::string eventsFile = FileIn(folder, "events.csv");
        const std::string backupFile = FileIn(folder, "events.csv.bak");
        // The folder may not exist yet, for example right after RemoveInstallation.
        std::filesystem::create_directories(FileSystemPath(folder));
        // A read-only file cannot be overwritten, so earlier protection is cleared first. On a
        // missing file this call simply fails, and nothing depends on its result.
        SetFileAttributesW(WideFromUtf8(eventsFile).c_str(), FILE_ATTRIBUTE_NORMAL);
        SetFileAttributesW(WideFromUtf8(backupFile).c_str(), FILE_ATTRIBUTE_NORMAL);
        // Content first, attributes last, because writing into a file that is already read-only
        // would fail.
        WriteBytes(eventsFile, events);
        SetFileAttributesW(WideFromUtf8(eventsFile).c_str(), kProtectedEvents);
        WriteBytes(backupFile, kBackup);
        SetFileAttributesW(WideFromUtf8(backupFile).c_str(), kProtectedBackup);
    }

    // Checks the content and the exact attribute masks of both files. The folder is streamed with
    // the content checks so that a failure shows which folder was meant.
    static void ExpectEventFilesIn(const std::string& folder, const std::string& events) {
        EXPECT_EQ(ReadBytes(FileIn(folder, "events.csv")), events) << folder;
        EXPECT_EQ(AttributesOf(FileIn(folder, "events.csv")), kProtectedEvents);
        EXPECT_EQ(ReadBytes(FileIn(folder, "events.csv.bak")), kBackup) << folder;
        EXPECT_EQ(AttributesOf(FileIn(folder, "events.csv.bak")), kProtectedBackup);
    }

    // The installed version as the Apps entry names it, as if an older or
    // newer setup had made the installation.
    static void PretendInstalledVersion(const std::string& version) {
        // value + '\0' makes the stored REG_SZ data carry its terminating NUL. Only the version
        // that the entry names changes; the installed files stay those of this build.
        StoreRawValue(kUninstallKeyPath, "DisplayVersion", REG_SZ, version + '\0');
    }

    // Goes through the setup wizard's welcome page with `welcome` on it, on
    // to the finish page with `finish`, which it leaves without opening the
    // main program. `shot` names the screenshots.
    static void InstallThroughTheWizard(const std::string& welcome, const std::string& finish,
                                        const std::string& shot) {
        // With an installation in place there is no folder page, so one press leads from the
        // welcome page to the finish page. An ASSERT failing here returns only from this helper,
        // and the calling test goes on.
        Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
        ASSERT_NE(setup.WaitForWindow(), nullptr);
        ASSERT_TRUE(setup.WaitForPageWith(welcome)) << setup.PageText();
        setup.Screenshot(shot + "-welcome");
        setup.PressMainButton();
        ASSERT_TRUE(setup.WaitForPageWith(finish)) << setup.PageText();
        setup.Screenshot(shot + "-finish");
        LeaveTheFinishPage(setup);
    }

    // Events kept in `folder` as a user keeps them: installed there, used,
    // then uninstalled without deleting them.
    static void KeepEventsIn(const std::string& folder) {
        // Removes SetUp's installation, so that after the uninstall below only the kept events
        // remain anywhere.
        RemoveInstallation();
        // "/D=" chooses the folder for the silent install.
        ASSERT_EQ(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + folder)), 0u);
        WriteProtectedEventFiles(folder);
        ASSERT_EQ(
            RunToCompletion(CommandLineOf(FileIn(folder, "uninstall.exe"), "/S _?=" + folder)), 0u);
        // Run in place, the uninstaller could not remove itself.
        DeleteFileW(WideFromUtf8(FileIn(folder, "uninstall.exe")).c_str());
        // Proves that the uninstall kept both event files and that nothing else is left in
        // `folder`.
        ASSERT_EQ(FilesIn(folder), (std::vector<std::string>{"events.csv", "events.csv.bak"}));
    }

    // A fresh install through the wizard with the suggested folder, on to the
    // finish page.
    static void InstallFreshThroughTheWizard(Wizard& setup, const std::string& welcome,
                                             const std::string& finish, const std::string& shot) {
        // Two presses: one on the welcome page and one on the folder page, which takes the
        // suggested folder. The finish page is left open so that the caller can inspect it.
        ASSERT_NE(setup.WaitForWindow(), nullptr);
        ASSERT_TRUE(setup.WaitForPageWith(welcome)) << setup.PageText();
        setup.Screenshot(shot + "-welcome");
        setup.PressMainButton();
        ASSERT_TRUE(setup.WaitForPageWith(kFolderPageText)) << setup.PageText();
        setup.PressMainButton();
        ASSERT_TRUE(setup.WaitForPageWith(finish)) << setup.PageText();
        setup.Screenshot(shot + "-finish");
    }

    // Leaves the main program, open on its first-run welcome, as a user does.
    static void LeaveTheMainProgram(RunningProgram& desk, HWND welcome) {
        // OK on the first-run welcome leads to the main menu, and Cancel there ends the main
        // program, which must exit with 0 within 10 s.
        PressButton(welcome, IDOK);
        const HWND mainMenu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption);
        ASSERT_NE(mainMenu, nullptr);
        PressButton(mainMenu, IDCANCEL);
        EXPECT_EQ(desk.WaitForExit(10s), 0u);
    }

    static void LeaveTheFinishPage(Wizard& setup) {
        // The box must be found and cleared before the press; otherwise the main program would be
        // left open after setup ends, with exit code 0 expected within 20 s.
        const HWND openNow = setup.VisibleControl(kOpenNowBox);
        ASSERT_NE(openNow, nullptr) << setup.PageText();
        SetChecked(openNow, false);
        setup.PressMainButton();
        EXPECT_EQ(setup.WaitForExit(20s), 0ul);
    }
};

// Checks what SetUp's silent install produced: the files, the shortcut, the uninstall entry, and a
// notifier started from the installed copy.
TEST_F(InstallerEndToEnd, PutsTheProgramsInTheUsersOwnFolderAndStartsTheNotifier) {
    for (const char* name : kShippedFiles) {
        SCOPED_TRACE(name);
        // ASSERT, because comparing the bytes of a missing file would say nothing useful.
        ASSERT_TRUE(Exists(InstalledFile(name)));
        EXPECT_EQ(ReadBytes(InstalledFile(name)),
                  ReadBytes(QUILLON_SHIP_DIR "/" + std::string(name)));
    }

    ASSERT_TRUE(Exists(StartMenuShortcut()));
    // The shortcut file's raw bytes are searched for the main program's file name.
    EXPECT_NE(ReadBytes(StartMenuShortcut()).find("quillon_desk.exe"), std::string::npos)
        << "the shortcut starts the main program";

    EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayName"), kProductName);
    EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayVersion"), QUILLON_VERSION);
    // The uninstall string is the uninstaller's path in quotes.
    EXPECT_EQ(UserString(kUninstallKeyPath, "UninstallString"),
              Quoted(InstalledFile("uninstall.exe")));

    // The notifier writes its automatic start value with its own path when it
    // starts, and the value was removed before the install: this is the
    // installed notifier running.
    EXPECT_TRUE(WaitUntil(NotifierWindowExists));
    // The mutex is checked after the window, because the mutex exists before the window does.
    EXPECT_TRUE(NotifierRunning());
    // Waits, because the notifier writes its Run value only as it starts.
    EXPECT_TRUE(WaitUntil([] { return !AutostartValue().empty(); }));
    EXPECT_TRUE(SamePath(AutostartValue(), Quoted(InstalledFile("quillon_herald.exe"))))
        << AutostartValue();
}

TEST_F(InstallerEndToEnd, TheInstalledMainProgramWelcomesTheUserAndShowsItsMainMenu) {
    // The settings were reset in SetUp, so the main program opens on its first-run welcome.
    RunningProgram desk(InstalledFile("quillon_desk.exe"));
    const HWND welcome = WaitForShownDialog(desk.ProcessId(), kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);
    PressButton(welcome, IDOK);

    const HWND mainMenu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption);
    ASSERT_NE(mainMenu, nullptr);
    // The main menu must be the top-level dialog of this process, not one of its child windows.
    EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kMainMenuCaption), mainMenu);
    // The notifier goes on running while the main program is open.
    EXPECT_TRUE(NotifierRunning());

    PressButton(mainMenu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0u);
}

TEST_F(InstallerEndToEnd, TheSilentUninstallEndsTheNotifierAndKeepsTheEvents) {
    // Waits for the notifier so that the uninstall has a running notifier to end.
    ASSERT_TRUE(WaitUntil(NotifierWindowExists)) << "the notifier started";
    // Events written after the install count as user data, which a default uninstall keeps.
    WriteProtectedEventFiles();

    ASSERT_EQ(UninstallSilently(), 0u);

    // Neither the mutex nor the window is left once the uninstall has ended.
    EXPECT_FALSE(NotifierRunning());
    EXPECT_EQ(FindTopWindow(0, kNotifierWindowClass), nullptr);
    for (const char* name : kShippedFiles)
        EXPECT_FALSE(Exists(InstalledFile(name))) << name;
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(LoadRawValue(kAutostartKeyPath, kAutostartValueName).has_value());
    EXPECT_FALSE(UserKeyExists(kUninstallKeyPath));

    // The events stay in the installation folder even though the programs are gone.
    EXPECT_EQ(ReadBytes(InstalledFile("events.csv")), kEvents);
    EXPECT_EQ(ReadBytes(InstalledFile("events.csv.bak")), kBackup);
}

TEST_F(InstallerEndToEnd, TheUninstallRemovesTheAutostartEntryOfThisInstallationOnly) {
    struct Case {
        std::string value;
        bool removed;
    };
    const std::string installed = InstalledFile("quillon_herald.exe");
    const std::string elsewhere = "C:\\Portable Quillon\\quillon_herald.exe";
    const Case cases[] = {
        {Quoted(installed), true},   // as the notifier writes it
        {installed, true},           // as earlier versions wrote it
        {Quoted(elsewhere), false},  // a copy elsewhere started later
        {elsewhere, false},
    };
    // Each case ends with a new silent install, so the next case starts from an installation with
    // its notifier starting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The installed notifier writes its own entry as it starts.
        ASSERT_TRUE(WaitUntil(NotifierWindowExists));
        // Replaces the value after the notifier has written its own, so that the notifier's write
        // cannot undo the case's value.
        StoreRawValue(kAutostartKeyPath, kAutostartValueName, REG_SZ, c.value + '\0');
        ASSERT_EQ(UninstallSilently(), 0u);
        // Removed when the value names this installation's notifier, quoted or not; a value naming
        // a copy elsewhere stays.
        EXPECT_EQ(AutostartValue().empty(), c.removed) << AutostartValue();
        // Installs again for the next case.
        ASSERT_EQ(InstallSilently(), 0u);
    }
}

TEST_F(InstallerEndToEnd, InstallingAgainRestartsTheNotifierUnlessTheUserHasTurnedItOff) {
    struct Case {
        std::optional<std::uint32_t> runNotifier;  // nothing: never set
        bool started;
    };
    // A missing setting and 1 both mean the notifier should run; only 0 keeps setup from starting
    // it.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}};
    ASSERT_TRUE(WaitUntil(NotifierWindowExists)) << "the first install's notifier started";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runNotifier ? std::to_string(*c.runNotifier) : "missing");
        // Ends the notifier before each install, so a window found afterwards can only come from
        // this install.
        EndAnyRunningNotifier();
        if (c.runNotifier) {
            // Sets the value directly, or deletes it in the missing case.
            StoreDword(setting::kRunNotifier.Name, *c.runNotifier);
        } else {
            DeleteUserValue(kSettingsKeyPath, setting::kRunNotifier.Name);
        }
        ASSERT_EQ(InstallSilently(), 0u);
        // Setup finishes only once a notifier it starts is up.
        EXPECT_EQ(NotifierWindowExists(), c.started);
    }
}

TEST_F(InstallerEndToEnd, TheSilentUninstallAskedToRemoveTheEventsRemovesThemAndTheSettings) {
    // Writes events, a dump and a setting, so that the uninstall has user data of each kind to
    // remove.
    WriteProtectedEventFiles();
    WriteBytes(InstalledFile("eventdump.txt"), "0 Events\r\n");
    MarkWelcomeShown();

    // Right after the install: the notifier may still be starting.
    ASSERT_EQ(UninstallSilently("/REMOVEUSERDATA"), 0u);
    // Even a notifier still starting must have ended by the time the uninstaller exits.
    EXPECT_FALSE(NotifierRunning());

    EXPECT_FALSE(Exists(InstalledFile("events.csv")));
    EXPECT_FALSE(Exists(InstalledFile("events.csv.bak")));
    EXPECT_FALSE(Exists(InstalledFile("eventdump.txt")));
    EXPECT_FALSE(UserKeyExists(kSettingsKeyPath));
    // The key above the settings key is removed too, since the settings key was its only content.
    EXPECT_FALSE(UserKeyExists(PublisherKeyPath())) << "nothing else was in it";
    // Only the uninstaller is left: running in place, it cannot remove itself.
    EXPECT_EQ(FilesIn(InstallFolder()), std::vector<std::string>{"uninstall.exe"});
}

TEST_F(InstallerEndToEnd, TheUninstallerChangesNothingWhileTheMainProgramIsOpen) {
    // The main program stays open on its welcome for the whole test; RunningProgram is set up here
    // so that the open window blocks the uninstaller.
    RunningProgram desk(InstalledFile("quillon_desk.exe"));
    ASSERT_NE(WaitForShownDialog(desk.ProcessId(), kWelcomeCaption), nullptr);
    ASSERT_TRUE(WaitUntil(NotifierWindowExists)) << "the notifier started";

    // A silent uninstall cannot ask the user to close the program, so it fails with a non-zero
    // code.
    EXPECT_NE(UninstallSilently(), 0u) << "a silent uninstall gives up";

    for (const char* name : kShippedFiles)
        EXPECT_TRUE(Exists(InstalledFile(name))) << name;
    EXPECT_TRUE(Exists(StartMenuShortcut()));
    // The uninstall entry, the notifier and its Run value all remain, as if no uninstall had been
    // tried.
    EXPECT_TRUE(UserKeyExists(kUninstallKeyPath));
    EXPECT_TRUE(NotifierRunning());
    EXPECT_FALSE(AutostartValue().empty());
}

TEST_F(InstallerEndToEnd, SetupOverAnInstallationInstallsInPlaceAndKeepsTheEvents) {
    struct Case {
        std::string installed, welcome, finish;
    };
    const std::string version = QUILLON_VERSION;
    // The first case pretends an older version is installed, giving the upgrade texts; the second
    // case names this build's version, giving the texts for installing again. Both expect the
    // events to be kept.
    const Case cases[] = {
        {"0.9.0",
         "Event 'Quillon 0.9.0 is installed in " + InstallFolder() +
             ".\r\n\r\nSetup will upgrade it to " + version + " there. Your events are kept.",
         "Event 'Quillon is upgraded to " + version + "."},
        {version,
         "Event 'Quillon " + version + " is already installed in " + InstallFolder() +
             ".\r\n\r\nSetup will install it again there. Your events are kept.",
         "Event 'Quillon " + version + " is installed again. Open it from the Start menu."},
    };
    // Written once before the loop: both runs must keep the same events, the second over the
    // installation the first made.
    WriteProtectedEventFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        PretendInstalledVersion(c.installed);
        InstallThroughTheWizard(c.welcome, c.finish, "setup-over-" + c.installed);
        ExpectEventFilesIn(InstallFolder(), kEvents);
        // The location is unchanged, which shows the setup installed in place.
        EXPECT_EQ(UserString(kUninstallKeyPath, "InstallLocation"), InstallFolder());
        // Whatever version was pretended, the entry now names this build.
        EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayVersion"), version);
    }
}

TEST_F(InstallerEndToEnd, AnOlderSetupAsksBeforeGoingBackAndASilentOneDoesNot) {
    WriteProtectedEventFiles();
    // A version newer than this build, which makes this setup the older one.
    PretendInstalledVersion("9.0.0");
    // A silent setup cannot ask, so it refuses and changes nothing.
    EXPECT_NE(InstallSilently(), 0u);
    EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayVersion"), "9.0.0");

    // IDNO comes first, so that the installation still names 9.0.0 when the IDYES run follows;
    // after IDYES it names this build.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
        const HWND question = setup.WaitForMessageBox();
        ASSERT_NE(question, nullptr);
        // QUILLON_VERSION is joined by adjacent literal concatenation, so it must be a string
        // literal.
        EXPECT_EQ(MessageBoxText(question),
                  "Event 'Quillon 9.0.0 is installed in " + InstallFolder() +
                      ". This setup holds the older version " QUILLON_VERSION
                      ".\r\n\r\nGo back to " QUILLON_VERSION "? Your events are kept.");
        setup.Screenshot("setup-older-question");
        AnswerMessageBox(question, answer);
        if (answer == IDNO) {
            // Declining ends the setup with a non-zero code and no change.
            EXPECT_NE(setup.WaitForExit(20s), 0ul);
            EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayVersion"), "9.0.0");
            continue;
        }
        ASSERT_NE(setup.WaitForWindow(), nullptr);
        ASSERT_TRUE(setup.WaitForPageWith("Setup will go back to the older version " QUILLON_VERSION
                                          " there, as you asked."))
            << setup.PageText();
        setup.PressMainButton();
        ASSERT_TRUE(setup.WaitForPageWith("Event 'Quillon is back at version " QUILLON_VERSION "."))
            << setup.PageText();
        LeaveTheFinishPage(setup);
        EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayVersion"), QUILLON_VERSION);
    }
    ExpectEventFilesIn(InstallFolder(), kEvents);
}

TEST_F(InstallerEndToEnd, SetupInAnotherFolderBringsTheEventsAlongUnlessItHasItsOwn) {
    struct Case {
        std::string name;
        bool uninstalledFirst;  // a fresh install after an uninstall kept them
        bool otherHasEvents;
    };
    // Moved: the earlier installation exists. After an uninstall: only its kept events exist. Own
    // events: the chosen folder already holds events, which must win.
    const Case cases[] = {
        {"installation moved", false, false},
        {"after an uninstall", true, false},
        {"other folder has events", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever an earlier case left in the other folder.
        RemoveFolder(OtherFolder());
        WriteProtectedEventFiles();
        // Gives the other folder its own events, different from those in the suggested folder.
        if (c.otherHasEvents) WriteProtectedEventFiles(OtherFolder(), kOtherEvents);
        // Leaves the suggested folder with only its events, as a user's uninstall that kept them
        // would.
        if (c.uninstalledFirst) {
            ASSERT_EQ(UninstallSilently(), 0u);
            // Run in place, the uninstaller could not remove itself.
            DeleteFileW(WideFromUtf8(InstalledFile("uninstall.exe")).c_str());
        }

        // Installs silently into the other folder, with events possibly waiting in the suggested
        // one.
        ASSERT_EQ(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + OtherFolder())), 0u);

        EXPECT_EQ(UserString(kUninstallKeyPath, "InstallLocation"), OtherFolder());
        EXPECT_TRUE(Exists(FileIn(OtherFolder(), "quillon_desk.exe")));
        // Waits, because the new notifier writes its Run value with its new path as it starts.
        EXPECT_TRUE(WaitUntil([] {
            return SamePath(AutostartValue(), Quoted(FileIn(OtherFolder(), "quillon_herald.exe")));
        })) << AutostartValue();
        // With events of its own, the other folder keeps them, and the suggested folder keeps its
        // events with nothing else; otherwise the events move and the old folder is removed
        // entirely.
        if (c.otherHasEvents) {
            ExpectEventFilesIn(OtherFolder(), kOtherEvents);
            ExpectEventFilesIn(InstallFolder(), kEvents);
            EXPECT_EQ(FilesIn(InstallFolder()),
                      (std::vector<std::string>{"events.csv", "events.csv.bak"}))
                << "the earlier programs are gone, the events stay";
        } else {
            ExpectEventFilesIn(OtherFolder(), kEvents);
            EXPECT_FALSE(Exists(InstallFolder())) << "nothing is left behind";
        }

        // Uninstalled from there, it takes its automatic start with it.
        ASSERT_EQ(RunToCompletion(CommandLineOf(FileIn(OtherFolder(), "uninstall.exe"),
                                                "/S _?=" + OtherFolder())),
                  0u);
        // The uninstall from the new place removes its programs and its Run value and keeps its
        // events.
        EXPECT_FALSE(Exists(FileIn(OtherFolder(), "quillon_desk.exe")));
        EXPECT_FALSE(Exists(FileIn(OtherFolder(), "quillon_herald.exe")));
        EXPECT_FALSE(LoadRawValue(kAutostartKeyPath, kAutostartValueName).has_value())
            << AutostartValue();
        EXPECT_EQ(ReadBytes(FileIn(OtherFolder(), "events.csv")),
                  c.otherHasEvents ? kOtherEvents : kEvents)
            << "the events stay";
        // Restores the state SetUp leaves, so the next case starts from the same installation.
        EndAnyRunningNotifier();
        RemoveFolder(OtherFolder());
        RemoveInstallation();
        ASSERT_EQ(InstallSilently(), 0u);
    }
}

TEST_F(InstallerEndToEnd, AFreshInstallLeavesAFileWithoutEventsThatNoStartCallsMissing) {
    // A fresh install writes the events file with a header but no events, protected like a user's,
    // and no backup.
    EXPECT_EQ(ReadBytes(InstalledFile("events.csv")), kNoEvents);
    EXPECT_EQ(AttributesOf(InstalledFile("events.csv")), kProtectedEvents);
    EXPECT_FALSE(Exists(InstalledFile("events.csv.bak")));
    // Settings left by an earlier or portable copy: no welcome.
    MarkWelcomeShown();

    // Two starts, so that the second sees whatever the first start left behind.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        RunningProgram desk(InstalledFile("quillon_desk.exe"));
        // A warning would have to be answered before the main menu shows.
        const HWND mainMenu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption);
        // On failure, the message tells whether a warning dialog stood in the way.
        ASSERT_NE(mainMenu, nullptr)
            << "a warning? "
            << (FindTopWindow(desk.ProcessId(), kDialogClass, kWarningCaption) != nullptr);
        PressButton(mainMenu, IDCANCEL);
        EXPECT_EQ(desk.WaitForExit(10s), 0u);
    }

    // A file without events is no user data: the uninstall leaves nothing.
    ASSERT_EQ(UninstallSilently(), 0u);
    // Only the uninstaller is left, because running in place it cannot remove itself.
    EXPECT_EQ(FilesIn(InstallFolder()), std::vector<std::string>{"uninstall.exe"});
}

TEST_F(InstallerEndToEnd, TheUninstallAsksBeforeDeletingTheEventsAndSaysWhereKeptOnesAre) {
    struct Case {
        std::string name;
        int answer;  // to the question before deleting
    };
    // IDNO is tried first, so its case can check that nothing was deleted; each case ends with a
    // silent reinstall.
    const Case cases[] = {{"kept", IDNO}, {"deleted", IDYES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProtectedEventFiles();
        // A dump file, so that the question must list it with the events.
        WriteBytes(InstalledFile("eventdump.txt"), "1 Events\r\n");
        MarkWelcomeShown();

        // _?= keeps the uninstaller in place so that its window can be found and its end waited
        // for.
        Wizard uninstall(CommandLineOf(InstalledFile("uninstall.exe"), "_?=" + InstallFolder()),
                         kUninstallCaption);
        ASSERT_NE(uninstall.WaitForWindow(), nullptr);
        // The first page shows the installation folder.
        ASSERT_TRUE(uninstall.WaitForPageWith(InstallFolder())) << uninstall.PageText();
        uninstall.Screenshot("uninstall-" + c.name + "-confirm");
        uninstall.PressMainButton();
        ASSERT_TRUE(uninstall.WaitForPageWith(kRemoveDataBox)) << uninstall.PageText();
        const std::string page = uninstall.PageText();
        // The data page names the events file and its hidden backup in one sentence.
        EXPECT_NE(page.find("Your events are in " + InstalledFile("events.csv") +
                            ", with a hidden backup beside it, events.csv.bak."),
                  std::string::npos)
            << page;
        const HWND box = uninstall.VisibleControl(kRemoveDataBox);
        ASSERT_NE(box, nullptr);
        // The box starts unchecked, so that events are kept unless the user asks otherwise.
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "kept unless asked";
        SetChecked(box, true);
        uninstall.Screenshot("uninstall-" + c.name + "-data");
        uninstall.PressMainButton();

        const HWND question = uninstall.WaitForMessageBox();
        ASSERT_NE(question, nullptr);
        // Lists every path, each with its own kind, then the settings, and asks before deleting
        // anything.
        EXPECT_EQ(MessageBoxText(question),
                  "These will be deleted for good:\r\n\r\n" + InstalledFile("events.csv") +
                      " (your events)\r\n" + InstalledFile("events.csv.bak") +
                      " (their backup)\r\n" + InstalledFile("eventdump.txt") +
                      " (the event dump)\r\nyour Event 'Quillon options\r\n\r\nDelete them?");
        // Nothing is removed while the question is open.
        EXPECT_TRUE(Exists(InstalledFile("quillon_desk.exe"))) << "nothing is removed yet";
        uninstall.Screenshot("uninstall-" + c.name + "-question");
        AnswerMessageBox(question, c.answer);
        if (c.answer == IDNO) {
            // Back on the page, with the box cleared: the next press keeps them.
            ASSERT_TRUE(
                WaitUntil([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
            uninstall.PressMainButton();
            // The finish page says where the kept events are, with the path ending a line of its
            // own rather than a comma.
            ASSERT_TRUE(uninstall.WaitForPageWith("Your events are kept in"))
                << uninstall.PageText();
            EXPECT_NE(
                uninstall.PageText().find(InstalledFile("events.csv") +
                                          "\r\nwith a hidden backup beside it, events.csv.bak."),
                std::string::npos)
                << uninstall.PageText();
            uninstall.Screenshot("uninstall-kept-finish");
            ExpectEventFilesIn(InstallFolder(), kEvents);
            // The settings are kept with the events.
            EXPECT_TRUE(UserKeyExists(kSettingsKeyPath));
        } else {
            ASSERT_TRUE(uninstall.WaitForPageWith(
                "Event 'Quillon is removed, with your events and your settings."))
                << uninstall.PageText();
            uninstall.Screenshot("uninstall-deleted-finish");
            // Only the uninstaller is left, and the settings key is gone.
            EXPECT_EQ(FilesIn(InstallFolder()), std::vector<std::string>{"uninstall.exe"});
            EXPECT_FALSE(UserKeyExists(kSettingsKeyPath));
        }
        // The programs are removed in both cases.
        EXPECT_FALSE(Exists(InstalledFile("quillon_desk.exe")));
        // Closes the finish page; the uninstaller then exits with 0.
        uninstall.PressMainButton();
        EXPECT_EQ(uninstall.WaitForExit(20s), 0ul);
        // Reinstalls for the next case.
        ASSERT_EQ(InstallSilently(), 0u);
    }
}

TEST_F(InstallerEndToEnd, TheFinishPageSaysWhetherTheNotifierRunsAndWhenItWillStart) {
    struct Case {
        std::uint32_t runNotifier;
        bool autostart;  // the Run value names this installation's notifier
        std::string finish;
        bool runs;
    };
    // Turned off with a Run value: the notifier starts at the next logon. Turned off without one:
    // the page says how to turn it on. Turned on: the notifier runs now and at each logon.
    const Case cases[] = {
        {0, true,
         "The notifier is turned off in the notification options, so setup did not start it. "
         "It starts again when you next log on.",
         false},
        {0, false,
         "The notifier is turned off in the notification options, so setup did not start it. "
         "\"Restart Notifer\" there turns it on.",
         false},
        {1, true, "The notifier runs in the notification area and starts whenever you log on.",
         true},
    };
    // Waits for the installed notifier's Run value, so that it can be saved and put back for the
    // cases that need it.
    ASSERT_TRUE(WaitUntil([] { return !AutostartValue().empty(); }))
        << "the installed notifier wrote its Run value";
    // This installation's own Run value, which the autostart cases store again.
    const std::string autostart = AutostartValue();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runNotifier) + (c.autostart ? " autostart" : ""));
        // Ends the notifier, so that only this case's setup can start one.
        EndAnyRunningNotifier();
        StoreDword(setting::kRunNotifier.Name, c.runNotifier);
        if (c.autostart) {
            StoreRawValue(kAutostartKeyPath, kAutostartValueName, REG_SZ, autostart + '\0');
        } else {
            DeleteUserValue(kAutostartKeyPath, kAutostartValueName);
        }
        // An installation exists, so the welcome page says it is already installed.
        InstallThroughTheWizard(
            "is already installed in", c.finish,
            "setup-notifier-" + std::to_string(c.runNotifier) + (c.autostart ? "-autostart" : ""));
        // The setup has ended: whatever it started is up by now.
        EXPECT_EQ(NotifierWindowExists(), c.runs);
    }
}

TEST_F(InstallerEndToEnd, TheOpenMainProgramIsFoundBeforeTheInstallingStarts) {
    // The open main program keeps its welcome dialog up for the whole test.
    RunningProgram desk(InstalledFile("quillon_desk.exe"));
    const HWND welcome = WaitForShownDialog(desk.ProcessId(), kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);

    Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
    ASSERT_NE(setup.WaitForWindow(), nullptr);
    // Setup finds the open main program only after the welcome page is passed.
    ASSERT_TRUE(setup.WaitForPageWith("is already installed in")) << setup.PageText();
    setup.PressMainButton();
    HWND question = setup.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    // Each press of the main button finds the open program and asks.
    EXPECT_EQ(MessageBoxText(question), kProgramOpen);
    setup.Screenshot("setup-program-open");
    // Cancel goes back to the welcome page without installing.
    AnswerMessageBox(question, IDCANCEL);
    // Back on the welcome page, nothing installed.
    ASSERT_TRUE(WaitUntil([&] { return setup.WaitForMessageBox(0ms) == nullptr; }));
    // The welcome page is shown again.
    EXPECT_TRUE(setup.WaitForPageWith("is already installed in")) << setup.PageText();

    setup.PressMainButton();
    question = setup.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    // Ends the main program while the question is still open, so that Retry finds it gone.
    LeaveTheMainProgram(desk, welcome);
    // Retry goes on with the install once the program is gone.
    AnswerMessageBox(question, IDRETRY);
    ASSERT_TRUE(setup.WaitForPageWith("is installed again.")) << setup.PageText();
    LeaveTheFinishPage(setup);
}

TEST_F(InstallerEndToEnd, EventsKeptInAnotherFolderAreFoundAgainByAFreshInstall) {
    struct Case {
        std::string name;
        bool wizard;
    };
    const Case cases[] = {{"silent", false}, {"wizard", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves events in the other folder and no installation anywhere.
        KeepEventsIn(OtherFolder());

        if (c.wizard) {
            Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
            // The welcome page names where the kept events are, and the finish page names where
            // they were moved from.
            InstallFreshThroughTheWizard(setup,
                                         "Your events from an earlier installation are in " +
                                             FileIn(OtherFolder(), "events.csv") +
                                             ". Setup brings them to the folder you choose, unless "
                                             "it has events of its own.",
                                         "Your events were moved here from " + OtherFolder() + ".",
                                         "setup-kept-events");
            LeaveTheFinishPage(setup);
        } else {
            ASSERT_EQ(InstallSilently(), 0u);
        }

        // The events were moved with their attributes into the suggested folder.
        ExpectEventFilesIn(InstallFolder(), kEvents);
        EXPECT_FALSE(Exists(OtherFolder())) << "nothing is left behind";

        // And the next uninstall knows them.
        Wizard uninstall(CommandLineOf(InstalledFile("uninstall.exe"), "_?=" + InstallFolder()),
                         kUninstallCaption);
        // The next uninstall's data page names the events' new place.
        ASSERT_NE(uninstall.WaitForWindow(), nullptr);
        ASSERT_TRUE(uninstall.WaitForPageWith(InstallFolder())) << uninstall.PageText();
        uninstall.PressMainButton();
        EXPECT_TRUE(uninstall.WaitForPageWith("Your events are in " + InstalledFile("events.csv")))
            << uninstall.PageText();
    }
}

// Another program (a backup tool, an editor) holds a kept events file, or
// their folder has become read-only: setup cannot move them, and the file
// and its backup stay together where they are, still remembered, so that
// setup run again once they are let go brings them along. Half of them here
// and half there would leave this installation with only a backup, or
// without one, and the events left behind forgotten.
TEST_F(InstallerEndToEnd, KeptEventsThatCannotBeMovedStayWholeWhereTheyAre) {
    struct Case {
        std::string name;
        std::string held;  // the file another program holds; empty: none
        bool readOnly;     // the folder of the kept events
        bool wizard;
    };
    // Events held, backup held, or a read-only folder; the wizard is tried only with the events
    // held.
    const Case cases[] = {
        {"events held, silent", "events.csv", false, false},
        {"events held, wizard", "events.csv", false, true},
        {"backup held", "events.csv.bak", false, false},
        {"read-only folder", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps events in the other folder, then installs fresh into the suggested one.
        KeepEventsIn(OtherFolder());
        {
            // Both guards live inside the block, so they let go before the second install below.
            std::optional<HeldFile> held;
            if (!c.held.empty()) {
                held.emplace(FileIn(OtherFolder(), c.held));
                // The file must really be held, or the case would test nothing.
                ASSERT_TRUE(held->IsHeld());
            }
            std::optional<UnwritableFolder> unwritable;
            // Makes the folder of the kept events unwritable.
            if (c.readOnly) unwritable.emplace(OtherFolder());
            if (c.wizard) {
                Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
                InstallFreshThroughTheWizard(
                    setup, "Your events from an earlier installation are in",
                    "Your events could not be moved here from " + OtherFolder() +
                        ", where they still are. Close any program that may be using them and "
                        "run setup again before you add events here: it brings them along. Or "
                        "copy events.csv and events.csv.bak from there to " +
                        InstallFolder() + " while Event 'Quillon is closed.",
                    "setup-events-held");
                // The box to open the main program now starts unchecked on this page.
                const HWND openNow = setup.VisibleControl(kOpenNowBox);
                ASSERT_NE(openNow, nullptr) << setup.PageText();
                EXPECT_EQ(SendMessageA(openNow, BM_GETCHECK, 0, 0), BST_UNCHECKED)
                    << "events added now would keep the others out";
                LeaveTheFinishPage(setup);
            } else {
                ASSERT_EQ(InstallSilently(), 0u);
            }
        }
        // Both kept files are still whole in the other folder, and the new installation has only
        // its file without events and no backup.
        ExpectEventFilesIn(OtherFolder(), kEvents);
        EXPECT_EQ(ReadBytes(InstalledFile("events.csv")), kNoEvents);
        EXPECT_FALSE(Exists(InstalledFile("events.csv.bak")));

        // Let go of, they come along with the next run.
        ASSERT_EQ(InstallSilently(), 0u);
        ExpectEventFilesIn(InstallFolder(), kEvents);
        // Once the files are let go, the move takes them and removes the other folder.
        EXPECT_FALSE(Exists(OtherFolder())) << "nothing is left behind";
    }
}

TEST_F(InstallerEndToEnd, AFolderThatCannotBeWrittenIsRefusedBeforeAnythingChanges) {
    struct Case {
        std::string name;
        std::string folder;  // the one chosen
    };
    // A sibling of the suggested folder, made unwritable for each case.
    const std::string readOnlyFolder = InstallFolder() + " read-only";
    // The chosen folder is either the unwritable folder itself or a new folder that setup would
    // have to create inside it.
    const Case cases[] = {
        {"read-only", readOnlyFolder},
        {"new-in-read-only", FileIn(readOnlyFolder, "Event Quillon")},
    };
    for (const Case& c : cases) {
        // Each folder is tried through the wizard and silently.
        for (const bool wizard : {true, false}) {
            SCOPED_TRACE(c.name + (wizard ? " wizard" : " silent"));
            // With no installation, setup shows its fresh-install pages, including the folder
            // page.
            RemoveInstallation();
            // Events kept in the suggested folder: the folder of a setup that
            // goes on would take them.
            WriteProtectedEventFiles(InstallFolder());
            // The folder must exist before it can be made unwritable.
            std::filesystem::create_directories(FileSystemPath(readOnlyFolder));
            std::optional<UnwritableFolder> unwritable;
            unwritable.emplace(readOnlyFolder);

            if (wizard) {
                Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
                ASSERT_NE(setup.WaitForWindow(), nullptr);
                ASSERT_TRUE(setup.WaitForPageWith("This will install")) << setup.PageText();
                setup.PressMainButton();
                ASSERT_TRUE(setup.WaitForPageWith(kFolderPageText)) << setup.PageText();
                // Types the chosen folder into the folder page's field.
                TypeInto(setup.Page(), kFolderFieldId, c.folder);
                setup.PressMainButton();
                const HWND refusal = setup.WaitForMessageBox();
                ASSERT_NE(refusal, nullptr) << setup.PageText();
                // The refusal names the chosen folder and says why a writable one is needed.
                EXPECT_EQ(MessageBoxTextUtf8(refusal),
                          "Setup cannot write to " + c.folder +
                              ".\r\n\r\nEvent 'Quillon keeps your events in a file beside the "
                              "programs. Please choose a folder that you can write to.");
                setup.Screenshot("setup-unwritable-" + c.name);
                AnswerMessageBox(refusal, IDOK);
                EXPECT_TRUE(setup.WaitForPageWith(kFolderPageText)) << "back on the folder page";
            } else {
                // Silently, the same folder fails with a non-zero code.
                EXPECT_NE(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + c.folder)),
                          0u);
            }

            // Nothing changed: the kept events are still whole in the suggested folder, with
            // nothing beside them.
            ExpectEventFilesIn(InstallFolder(), kEvents);
            EXPECT_EQ(FilesIn(InstallFolder()),
                      (std::vector<std::string>{"events.csv", "events.csv.bak"}));
            // A new folder inside the unwritable one was not created; the unwritable one exists by
            // construction.
            if (c.folder != readOnlyFolder) {
                EXPECT_FALSE(Exists(c.folder));
            }
            EXPECT_FALSE(Exists(FileIn(c.folder, "quillon_desk.exe")));
            EXPECT_FALSE(UserKeyExists(kUninstallKeyPath));
            EXPECT_FALSE(Exists(StartMenuShortcut()));
            EXPECT_FALSE(NotifierRunning());
            // Lifts the protection first, so that the folder can be removed.
            unwritable.reset();
            RemoveFolder(readOnlyFolder);
        }
    }
}

// Windows opens no file by a path longer than 259 characters: a folder whose
// files would have one (the longest name is "events (earlier backup
// 20).csv", a backup the main program sets aside) is refused before
// anything changes, through the wizard and silently; a character less is
// taken.
TEST_F(InstallerEndToEnd, AFolderWhoseFilesWindowsCouldNotOpenIsRefused) {
    // Pads with 'L' to exactly `length` characters; `length` must exceed InstallFolder().size().
    const auto folderOfLength = [](std::size_t length) {
        std::string folder = InstallFolder() + " ";
        folder.append(length - folder.size(), 'L');
        return folder;
    };
    // 229 characters, plus a backslash and the 30-character longest name, make 260, one over the
    // limit.
    const std::string tooLong = folderOfLength(229);
    // 228 + 1 + 30 = 259, the longest path Windows still opens.
    const std::string longest = folderOfLength(228);
    // Without an installation, setup offers its folder page.
    RemoveInstallation();
    // Events kept in the suggested folder: a setup that goes on takes them.
    WriteProtectedEventFiles(InstallFolder());
    {
        Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
        ASSERT_NE(setup.WaitForWindow(), nullptr);
        ASSERT_TRUE(setup.WaitForPageWith("This will install")) << setup.PageText();
        setup.PressMainButton();
        ASSERT_TRUE(setup.WaitForPageWith(kFolderPageText)) << setup.PageText();
        // Types the over-long folder into the folder page's field.
        TypeInto(setup.Page(), kFolderFieldId, tooLong);
        setup.PressMainButton();
        const HWND refusal = setup.WaitForMessageBox();
        ASSERT_NE(refusal, nullptr) << setup.PageText();
        // The refusal names the limit of 228 characters.
        EXPECT_EQ(MessageBoxTextUtf8(refusal),
                  "The path of this folder is too long for the files of Event 'Quillon:\r\n" +
                      tooLong +
                      "\r\n\r\nPlease choose a folder whose path has at most 228 characters.");
        setup.Screenshot("setup-folder-too-long");
        AnswerMessageBox(refusal, IDOK);
        EXPECT_TRUE(setup.WaitForPageWith(kFolderPageText)) << "back on the folder page";
    }
    // Silently, the same folder fails and is not created.
    EXPECT_NE(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + tooLong)), 0u);
    EXPECT_FALSE(Exists(tooLong));
    EXPECT_FALSE(UserKeyExists(kUninstallKeyPath));
    ExpectEventFilesIn(InstallFolder(), kEvents);

    // One character less is taken.
    ASSERT_EQ(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + longest)), 0u);
    EXPECT_TRUE(Exists(FileIn(longest, "quillon_herald.exe")));
    // The programs run from there.
    EXPECT_TRUE(WaitUntil(NotifierWindowExists));
    // The kept events moved into the longest folder.
    ExpectEventFilesIn(longest, kEvents);
    RemoveFolder(longest);
}

TEST_F(InstallerEndToEnd, TheFinishPageShowsItsLongestTextWhole) {
    // As long as a folder's path may be, with a part that no line can hold.
    const std::string keptFolder =
        InstallFolder() + " " + std::string(68, 'K') +
        " kept by an earlier installation of the reminder of the birthdays and anniversaries of "
        "the family and friends";
    // Makes sure the backup's path is over 240 characters.
    ASSERT_GT(keptFolder.size() + std::string("\\events.csv.bak").size(), 240u);
    // Keeps events in that long folder.
    KeepEventsIn(keptFolder);
    // The suggested folder has events of its own, so the kept ones stay and the finish page says
    // so.
    WriteProtectedEventFiles(InstallFolder(), kOtherEvents);
    // Turns the notifier off, so its paragraph is on the finish page too and the text is at its
    // longest.
    StoreDword(setting::kRunNotifier.Name, 0);

    const std::string note = "Your earlier events are still in " +
                             FileIn(keptFolder, "events.csv") +
                             ": this folder has events of its own, and Event 'Quillon shows those.";
    Wizard setup(Quoted(QUILLON_INSTALLER), kSetupCaption);
    InstallFreshThroughTheWizard(setup, "This will install", note, "setup-longest-finish");
    // The control that holds the note.
    const HWND text = ControlWith(setup.Page(), note);
    ASSERT_NE(text, nullptr);
    const std::string whole = EditControlText(text);
    // The text begins with the installed sentence, holds the notifier paragraph and ends with the
    // note.
    EXPECT_EQ(
        whole.find("Event 'Quillon " QUILLON_VERSION " is installed. Open it from the Start menu."),
        0u)
        << whole;
    EXPECT_NE(whole.find("The notifier is turned off in the notification options"),
              std::string::npos)
        << whole;
    EXPECT_EQ(whole.substr(whole.size() - note.size()), note) << whole;
    // An edit control is needed, because a label cuts off what does not fit.
    EXPECT_TRUE(IsEditControl(text)) << "a label cuts off what does not fit";
    EXPECT_TRUE(ShowsAllItsText(text)) << whole;
    LeaveTheFinishPage(setup);
    // The kept events are still there, untouched.
    ExpectEventFilesIn(keptFolder, kEvents);
    RemoveFolder(keptFolder);
}

// The uninstaller's pages that say where the events are show that whole,
// for the longest folder setup takes, with a part that no line can hold.
TEST_F(InstallerEndToEnd, TheUninstallerShowsItsLongestTextsWhole) {
    // Padded with 'K' to exactly 228 characters, the longest folder setup takes.
    std::string folder = InstallFolder() + " kept for the birthdays and anniversaries ";
    folder.append(228 - folder.size(), 'K');
    RemoveInstallation();
    // Installs silently into that folder.
    ASSERT_EQ(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + folder)), 0u);
    // Events in that folder, so that the uninstaller's pages name them.
    WriteProtectedEventFiles(folder);

    // _?= keeps the uninstaller in place so that it can be waited for.
    Wizard uninstall(CommandLineOf(FileIn(folder, "uninstall.exe"), "_?=" + folder),
                     kUninstallCaption);
    ASSERT_NE(uninstall.WaitForWindow(), nullptr);
    ASSERT_TRUE(uninstall.WaitForPageWith(folder)) << uninstall.PageText();
    uninstall.PressMainButton();
    // The data page's sentence with the long path.
    const std::string where = "Your events are in " + FileIn(folder, "events.csv") +
                              ", with a hidden backup beside it, events.csv.bak.";
    ASSERT_TRUE(uninstall.WaitForPageWith(where)) << uninstall.PageText();
    uninstall.Screenshot("uninstall-longest-data");
    // The control showing the data page's sentence must be an edit control that shows all of it.
    HWND text = ControlWith(uninstall.Page(), where);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(IsEditControl(text)) << "a label cuts off what does not fit";
    EXPECT_TRUE(ShowsAllItsText(text)) << EditControlText(text);

    uninstall.PressMainButton();
    // The finish page says where the kept events are and that setup finds them again.
    const std::string kept = FileIn(folder, "events.csv") +
                             "\r\nwith a hidden backup beside it, events.csv.bak. Setup finds "
                             "them when you install Event 'Quillon again.";
    ASSERT_TRUE(uninstall.WaitForPageWith(kept)) << uninstall.PageText();
    uninstall.Screenshot("uninstall-longest-finish");
    text = ControlWith(uninstall.Page(), kept);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(IsEditControl(text));
    EXPECT_TRUE(ShowsAllItsText(text)) << EditControlText(text);
    uninstall.PressMainButton();
    // The uninstaller exits with 0.
    EXPECT_EQ(uninstall.WaitForExit(20s), 0ul);
    // The kept events are still whole after the uninstall.
    ExpectEventFilesIn(folder, kEvents);
    RemoveFolder(folder);
}

TEST_F(InstallerEndToEnd, TheUninstallerFindsTheOpenMainProgramBeforeItsPagesGoOn) {
    // The open main program shows its welcome and keeps the uninstaller from going on.
    RunningProgram desk(InstalledFile("quillon_desk.exe"));
    const HWND welcome = WaitForShownDialog(desk.ProcessId(), kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);

    Wizard uninstall(CommandLineOf(InstalledFile("uninstall.exe"), "_?=" + InstallFolder()),
                     kUninstallCaption);
    ASSERT_NE(uninstall.WaitForWindow(), nullptr);
    ASSERT_TRUE(uninstall.WaitForPageWith(InstallFolder())) << uninstall.PageText();
    uninstall.Screenshot("uninstall-confirm");
    // The label before the folder shows its whole text.
    const HWND label = GetDlgItem(uninstall.Page(), kUninstallingFromId);
    // The label must show its whole text.
    EXPECT_EQ(WindowText(label), "Uninstalling from:");
    const RECT labelPlace = PlaceOf(label);
    // The label is at least as wide as its text in the dialog font.
    EXPECT_GE(labelPlace.right - labelPlace.left, WidthInDialogFont(L"Uninstalling from:"));
    // The label ends before the folder control begins, in screen coordinates.
    EXPECT_LE(labelPlace.right, PlaceOf(GetDlgItem(uninstall.Page(), kUninstallFolderId)).left);
    uninstall.PressMainButton();
    HWND question = uninstall.WaitForMessageBox();
    ASSERT_NE(question, nullptr) << uninstall.PageText();
    // Pressing on finds the open program and asks.
    EXPECT_EQ(MessageBoxText(question), kProgramOpen);
    uninstall.Screenshot("uninstall-program-open");
    // Cancel goes back to the first page.
    AnswerMessageBox(question, IDCANCEL);
    // Back on the first page, nothing removed.
    ASSERT_TRUE(WaitUntil([&] { return uninstall.WaitForMessageBox(0ms) == nullptr; }));
    EXPECT_TRUE(uninstall.WaitForPageWith(InstallFolder())) << uninstall.PageText();
    // The data page was not reached, and every program is still there.
    EXPECT_EQ(uninstall.VisibleControl(kRemoveDataBox), nullptr) << uninstall.PageText();
    for (const char* name : kShippedFiles)
        EXPECT_TRUE(Exists(InstalledFile(name))) << name;

    uninstall.PressMainButton();
    question = uninstall.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    LeaveTheMainProgram(desk, welcome);
    // Retry goes on to the data page once the program is gone.
    AnswerMessageBox(question, IDRETRY);
    ASSERT_TRUE(uninstall.WaitForPageWith(kRemoveDataBox)) << uninstall.PageText();
    uninstall.PressMainButton();
    // Without user data checked, the finish page mentions no removed data.
    ASSERT_TRUE(uninstall.WaitForPageWith("Event 'Quillon is removed.")) << uninstall.PageText();
    EXPECT_FALSE(Exists(InstalledFile("quillon_desk.exe")));
    uninstall.PressMainButton();
    EXPECT_EQ(uninstall.WaitForExit(20s), 0ul);
}

// Whatever follows /D= is the folder asked for: setup installs there, or
// refuses, and never installs into the suggested folder instead.
TEST_F(InstallerEndToEnd, AFolderOnTheCommandLineThatSetupCannotTakeIsRefusedNotPassedOver) {
    // The other folder with forward slashes, written as some tools write paths.
    std::string forwardSlashes = OtherFolder();
    std::replace(forwardSlashes.begin(), forwardSlashes.end(), '\\', '/');
    // Each of these must make setup refuse rather than install into the suggested folder.
    const std::string switches[] = {
        "/S /D=" + Quoted(OtherFolder()),       // the folder quoted
        "/S " + Quoted("/D=" + OtherFolder()),  // the whole switch quoted
        "/S /D=Event Quillon Żółw",             // not a full path
        "/S /D=" + forwardSlashes,              // a full path, as some tools write it
        "/S /d=" + OtherFolder(),               // the switch in lower case
        "/S /D=",                               // no folder at all
    };
    for (const std::string& line : switches) {
        SCOPED_TRACE(line);
        RemoveInstallation();
        // Each line is refused with a non-zero exit code.
        EXPECT_NE(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, line)), 0u);
        // Neither folder exists, and no uninstall entry was made.
        EXPECT_FALSE(Exists(InstallFolder())) << "not installed elsewhere instead";
        EXPECT_FALSE(Exists(OtherFolder()));
        EXPECT_FALSE(UserKeyExists(kUninstallKeyPath));
    }

    // A trailing backslash still names the folder.
    RemoveInstallation();
    // A trailing backslash is accepted and names the same folder.
    EXPECT_EQ(RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S /D=" + OtherFolder() + "\\")),
              0u);
    EXPECT_TRUE(Exists(FileIn(OtherFolder(), "quillon_desk.exe")));
    // The recorded location matches the folder without its backslash, compared regardless of case.
    EXPECT_TRUE(SamePath(UserString(kUninstallKeyPath, "InstallLocation"), OtherFolder()))
        << UserString(kUninstallKeyPath, "InstallLocation");
}

}  // namespace
