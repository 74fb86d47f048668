// The installer as a Windows user meets it, run silently as a deployment
// would: where it puts the programs, that the installed programs run from
// there, and what its uninstaller removes and what it keeps.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "installation.h"
#include "raw_registry.h"
#include "running_program.h"
#include "shared_names.h"
#include "unique_handle.h"

namespace {

constexpr char kDialogClass[] = "#32770";
constexpr char kWelcomeCaption[] = "Welcome To Birthday 'Quillon";
constexpr char kMainMenuCaption[] = "Event 'Quillon";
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
        ASSERT_EQ(RunToCompletion(std::string("\"") + QUILLON_INSTALLER + "\" /S"), 0u);
    }

    void TearDown() override {
        EndAnyRunningNotifier();
        RemoveInstallation();
        ResetToFreshInstallation();
    }

    // The NSIS uninstaller copies itself elsewhere and returns at once unless
    // it is told with _?= to run in place; then it can be waited for.
    static unsigned long UninstallSilently() {
        return RunToCompletion("\"" + InstalledFile("uninstall.exe") +
                               "\" /S _?=" + InstallFolder());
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
              "\"" + InstalledFile("uninstall.exe") + "\"");

    // The notifier writes its automatic start value with its own path when it
    // starts, and the value was removed before the install: this is the
    // installed notifier running.
    EXPECT_TRUE(WaitUntil([] { return FindTopWindow(0, kNotifierWindowClass) != nullptr; }));
    EXPECT_TRUE(NotifierRunning());
    EXPECT_TRUE(WaitUntil([] { return !AutostartValue().empty(); }));
    EXPECT_EQ(lstrcmpiA(AutostartValue().c_str(), InstalledFile("quillon_herald.exe").c_str()), 0)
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
    ASSERT_TRUE(WaitUntil([] { return !AutostartValue().empty(); })) << "the notifier started";
    // The events file and its backup as the main program leaves them.
    WriteBytes(InstalledFile("events.csv"), kEvents);
    SetFileAttributesA(InstalledFile("events.csv").c_str(), kProtectedEvents);
    WriteBytes(InstalledFile("events.csv.bak"), kBackup);
    SetFileAttributesA(InstalledFile("events.csv.bak").c_str(), kProtectedBackup);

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

}  // namespace
