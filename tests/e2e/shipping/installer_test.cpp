// The installer as a Windows user meets it, run silently as a deployment
// would: where it puts the programs, that the installed programs run from
// there, and what its uninstaller removes and what it keeps.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "child_process.h"
#include "desktop.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "installation.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "unique_handle.h"

namespace {

constexpr char kProductName[] = "Event 'Quillon";

const char* const kShippedFiles[] = {"quillon_desk.exe", "quillon_herald.exe", "quillon_help.html"};

constexpr DWORD kProtectedEvents = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD kProtectedBackup =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
const std::string kEvents =
    "FirstName,LastName,Description,Month,Day,Year\r\nAnn,Lee,Birthday,3,7,1970\r\n";
const std::string kBackup = "FirstName,LastName,Description,Month,Day,Year\r\n";

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The notifier's hidden window exists from the end of its start-up; its
// running mutex exists earlier, and a little longer at its end.
bool NotifierWindowExists() { return FindTopWindow(0, kNotifierWindowClass) != nullptr; }

bool NotifierRunning() {
    return UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName)).IsValid();
}

// A REG_SZ value as text, without its terminating NUL; empty when missing.
std::string UserString(const std::string& keyPath, const std::string& name) {
    const auto value = LoadRawValue(keyPath, name);
    if (!value || value->type != REG_SZ) return {};
    return value->bytes.substr(0, value->bytes.find('\0'));
}

std::string AutostartValue() { return UserString(kAutostartKeyPath, kAutostartValueName); }

class InstallerEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ResetToFreshInstallation();
        RemoveInstallation();
        ASSERT_EQ(InstallSilently(), 0u);
    }

    void TearDown() override {
        EndAnyRunningNotifier();
        RemoveInstallation();
        ResetToFreshInstallation();
    }

    static unsigned long InstallSilently() {
        return RunToCompletion(CommandLineOf(QUILLON_INSTALLER, "/S"));
    }

    // The NSIS uninstaller copies itself elsewhere and returns at once unless
    // it is told with _?= to run in place; then it can be waited for.
    static unsigned long UninstallSilently(const std::string& options = {}) {
        return RunToCompletion(CommandLineOf(InstalledFile("uninstall.exe"),
                                             "/S " + options + " _?=" + InstallFolder()));
    }

    // The events file and its backup as the main program leaves them.
    static void WriteProtectedEventFiles() {
        WriteBytes(InstalledFile("events.csv"), kEvents);
        SetFileAttributesA(InstalledFile("events.csv").c_str(), kProtectedEvents);
        WriteBytes(InstalledFile("events.csv.bak"), kBackup);
        SetFileAttributesA(InstalledFile("events.csv.bak").c_str(), kProtectedBackup);
    }
};

TEST_F(InstallerEndToEnd, PutsTheProgramsInTheUsersOwnFolderAndStartsTheNotifier) {
    for (const char* name : kShippedFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Exists(InstalledFile(name)));
        EXPECT_EQ(ReadBytes(InstalledFile(name)),
                  ReadBytes(QUILLON_SHIP_DIR "/" + std::string(name)));
    }

    ASSERT_TRUE(Exists(StartMenuShortcut()));
    EXPECT_NE(ReadBytes(StartMenuShortcut()).find("quillon_desk.exe"), std::string::npos)
        << "the shortcut starts the main program";

    EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayName"), kProductName);
    EXPECT_EQ(UserString(kUninstallKeyPath, "DisplayVersion"), QUILLON_VERSION);
    EXPECT_EQ(UserString(kUninstallKeyPath, "UninstallString"),
              Quoted(InstalledFile("uninstall.exe")));

    // The notifier writes its automatic start value with its own path when it
    // starts, and the value was removed before the install: this is the
    // installed notifier running.
    EXPECT_TRUE(WaitUntil(NotifierWindowExists));
    EXPECT_TRUE(NotifierRunning());
    EXPECT_TRUE(WaitUntil([] { return !AutostartValue().empty(); }));
    EXPECT_EQ(
        lstrcmpiA(AutostartValue().c_str(), Quoted(InstalledFile("quillon_herald.exe")).c_str()), 0)
        << AutostartValue();
}

TEST_F(InstallerEndToEnd, TheInstalledMainProgramWelcomesTheUserAndShowsItsMainMenu) {
    RunningProgram desk(InstalledFile("quillon_desk.exe"));
    const HWND welcome = WaitForShownDialog(desk.ProcessId(), kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);
    PressButton(welcome, IDOK);

    const HWND mainMenu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kMainMenuCaption), mainMenu);
    EXPECT_TRUE(NotifierRunning());

    PressButton(mainMenu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0u);
}

TEST_F(InstallerEndToEnd, TheSilentUninstallEndsTheNotifierAndKeepsTheEvents) {
    ASSERT_TRUE(WaitUntil(NotifierWindowExists)) << "the notifier started";
    WriteProtectedEventFiles();

    ASSERT_EQ(UninstallSilently(), 0u);

    EXPECT_FALSE(NotifierRunning());
    EXPECT_EQ(FindTopWindow(0, kNotifierWindowClass), nullptr);
    for (const char* name : kShippedFiles)
        EXPECT_FALSE(Exists(InstalledFile(name))) << name;
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(LoadRawValue(kAutostartKeyPath, kAutostartValueName).has_value());
    EXPECT_FALSE(UserKeyExists(kUninstallKeyPath));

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The installed notifier writes its own entry as it starts.
        ASSERT_TRUE(WaitUntil(NotifierWindowExists));
        StoreRawValue(kAutostartKeyPath, kAutostartValueName, REG_SZ, c.value + '\0');
        ASSERT_EQ(UninstallSilently(), 0u);
        EXPECT_EQ(AutostartValue().empty(), c.removed) << AutostartValue();
        ASSERT_EQ(InstallSilently(), 0u);
    }
}

TEST_F(InstallerEndToEnd, InstallingAgainRestartsTheNotifierUnlessTheUserHasTurnedItOff) {
    struct Case {
        std::optional<std::uint32_t> runNotifier;  // nothing: never set
        bool started;
    };
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}};
    ASSERT_TRUE(WaitUntil(NotifierWindowExists)) << "the first install's notifier started";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runNotifier ? std::to_string(*c.runNotifier) : "missing");
        EndAnyRunningNotifier();
        if (c.runNotifier) {
            StoreDword(setting::kRunNotifier.Name, *c.runNotifier);
        } else {
            DeleteUserValue(kSettingsKeyPath, setting::kRunNotifier.Name);
        }
        ASSERT_EQ(InstallSilently(), 0u);
        EXPECT_EQ(WaitUntil(NotifierWindowExists, 3s), c.started);
    }
}

TEST_F(InstallerEndToEnd, TheSilentUninstallAskedToRemoveTheEventsRemovesThemAndTheSettings) {
    WriteProtectedEventFiles();
    WriteBytes(InstalledFile("eventdump.txt"), "0 Events\r\n");
    StoreRawValue(kSettingsKeyPath, setting::kVersionName, REG_SZ, std::string("1.0\0", 4));

    // Right after the install: the notifier may still be starting.
    ASSERT_EQ(UninstallSilently("/REMOVEUSERDATA"), 0u);
    EXPECT_FALSE(NotifierRunning());

    EXPECT_FALSE(Exists(InstalledFile("events.csv")));
    EXPECT_FALSE(Exists(InstalledFile("events.csv.bak")));
    EXPECT_FALSE(Exists(InstalledFile("eventdump.txt")));
    EXPECT_FALSE(UserKeyExists(kSettingsKeyPath));
    // Only the uninstaller is left: running in place, it cannot remove itself.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(InstallFolder()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"uninstall.exe"});
}

TEST_F(InstallerEndToEnd, TheUninstallerChangesNothingWhileTheMainProgramIsOpen) {
    RunningProgram desk(InstalledFile("quillon_desk.exe"));
    ASSERT_NE(WaitForShownDialog(desk.ProcessId(), kWelcomeCaption), nullptr);
    ASSERT_TRUE(WaitUntil(NotifierWindowExists)) << "the notifier started";

    EXPECT_NE(UninstallSilently(), 0u) << "a silent uninstall gives up";

    for (const char* name : kShippedFiles)
        EXPECT_TRUE(Exists(InstalledFile(name))) << name;
    EXPECT_TRUE(Exists(StartMenuShortcut()));
    EXPECT_TRUE(UserKeyExists(kUninstallKeyPath));
    EXPECT_TRUE(NotifierRunning());
    EXPECT_FALSE(AutostartValue().empty());
}

}  // namespace
