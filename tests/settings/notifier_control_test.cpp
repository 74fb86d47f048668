#include "notifier_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "child_process.h"
#include "file_system_path.h"
#include "named_mutex.h"
#include "shared_names.h"
#include "stand_in_notifier.h"
#include "temp_dir.h"
#include "unique_handle.h"

namespace {

namespace fs = std::filesystem;

// A program folder of the test's own, holding a copy of settings_probe and,
// when the test puts it there, the stand-in under the notifier's file name.
// Every stand-in started from it is ended when the test ends.
class ProgramFolderTest : public testing::Test {
protected:
    ProgramFolderTest() : stop_(CreateEventA(nullptr, TRUE, FALSE, kStandInStopEventName)) {
        CopyBesideThisProgram("settings_probe.exe", "settings_probe.exe");
    }

    ~ProgramFolderTest() override {
        SetEvent(stop_.get());
        for (DWORD id : NotifierStarts()) {
            const UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
            if (process.IsValid() && WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0) {
                TerminateProcess(process.get(), 1);
                WaitForSingleObject(process.get(), 5000);
            }
        }
    }

    void PutNotifierInFolder() { CopyBesideThisProgram("herald_stand_in.exe", kNotifierFileName); }

    // The probe's one line of output for `mode`, run from this folder.
    std::string RunProbe(const std::string& mode) {
        ChildProcess probe(CommandLineOf(folder_.File("settings_probe.exe"), mode));
        std::string line = probe.ReadLine();
        EXPECT_EQ(probe.WaitForExit(10000), 0ul) << mode;
        return line;
    }

    std::vector<DWORD> NotifierStarts() const {
        std::vector<DWORD> ids;
        std::ifstream starts(FileSystemPath(folder_.File(kStandInStartsFile)));
        for (DWORD id = 0; starts >> id;)
            ids.push_back(id);
        return ids;
    }

    const TempDir& Folder() const { return folder_; }

private:
    void CopyBesideThisProgram(const std::string& built, const std::string& copy) {
        fs::copy_file(BesideThisProgram(built), folder_.File(copy));
    }

    TempDir folder_;
    UniqueHandle stop_;
};

TEST_F(ProgramFolderTest, TheProgramDirectoryIsTheRunningProgramsFolderWithABackslash) {
    const std::string directory = RunProbe("directory");
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '\\');
    EXPECT_TRUE(fs::equivalent(directory.substr(0, directory.size() - 1), Folder().Path()))
        << directory;
}

TEST_F(ProgramFolderTest, TheNotifierIsStartedOnceAndNotAgainWhileItRuns) {
    PutNotifierInFolder();
    ASSERT_FALSE(IsNotifierRunning());

    EXPECT_EQ(RunProbe("start-notifier"), "1");
    EXPECT_EQ(NotifierStarts().size(), 1u);
    EXPECT_TRUE(IsNotifierRunning());

    EXPECT_EQ(RunProbe("start-notifier"), "1");
    EXPECT_EQ(NotifierStarts().size(), 1u);
}

TEST_F(ProgramFolderTest, StartingFailsWhenTheNotifiersFileIsMissing) {
    ASSERT_FALSE(IsNotifierRunning());
    EXPECT_EQ(RunProbe("start-notifier"), "0");
    EXPECT_FALSE(IsNotifierRunning());
}

bool NotifierNameIsInUse() {
    return UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName)).IsValid();
}

// How many of `starts` notifier starts found the notifier's name taken while
// another thread ran `look` without pause. Each start makes and holds the
// name the way the notifier does, from a free name, and lasts until the
// looker has looked again, so that looks and starts interleave every round.
template <typename Look>
int StartsThatFoundTheNameTaken(int starts, Look look) {
    std::atomic<bool> stop{false};
    std::atomic<int> looks{0};
    std::thread looker([&] {
        while (!stop) {
            look();
            ++looks;
        }
    });
    int taken = 0;
    for (int start = 0; start < starts; ++start) {
        // A look that opened the last notifier's mutex may hold it a moment
        // longer; only a free name makes a fair start.
        while (NotifierNameIsInUse()) {
            Sleep(0);
        }
        const NamedMutex instance(kNotifierRunningMutexName, true, 500);
        if (instance.AlreadyExisted()) ++taken;
        const int seen = looks;
        for (int wait = 0; wait < 1000 && looks == seen; ++wait) {
            Sleep(1);
        }
    }
    stop = true;
    looker.join();
    return taken;
}

// The main program looks whether a notifier runs while one may be starting
// (at log-on, or after a restart whose wait ran out), and after "Restart
// Notifer" waits for the one it started. A look or a wait that took the
// notifier's name for a moment would make a notifier starting in that moment
// believe another one runs, and quit without a word.
TEST(NotifierRunning, LookingNeverTakesTheNameFromAStartingNotifier) {
    constexpr int kStarts = 300;
    ASSERT_FALSE(NotifierNameIsInUse()) << "a notifier runs";
    std::atomic<int> seenRunning{0};
    std::atomic<int> seenNotRunning{0};
    EXPECT_EQ(StartsThatFoundTheNameTaken(
                  kStarts, [&] { ++(IsNotifierRunning() ? seenRunning : seenNotRunning); }),
              0)
        << "of " << kStarts << " starts";
    EXPECT_GE(seenRunning, kStarts / 2) << "the looker hardly saw a notifier run";
    EXPECT_GT(seenNotRunning, 0);
    EXPECT_FALSE(NotifierNameIsInUse()) << "looking left the name behind";
}

TEST(NotifierRunning, WaitingForAStartedNotifierNeverTakesItsName) {
    constexpr int kStarts = 100;
    ASSERT_FALSE(NotifierNameIsInUse()) << "a notifier runs";
    EXPECT_EQ(StartsThatFoundTheNameTaken(kStarts, [] { WaitUntilNotifierStarted(2); }), 0)
        << "of " << kStarts << " starts";
    EXPECT_FALSE(NotifierNameIsInUse()) << "waiting left the name behind";

    // Without a notifier the wait ends when its time is up; a notifier that
    // has made its window has given up its first hold, and the wait ends.
    EXPECT_FALSE(WaitUntilNotifierStarted(50));
    const NamedMutex released(kNotifierRunningMutexName, false, 0);
    EXPECT_TRUE(WaitUntilNotifierStarted(1000));
}

// A window of the notifier's class, as the notifier makes it: hidden, untitled.
class NotifierLikeWindow {
public:
    NotifierLikeWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kNotifierWindowClass;
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(WS_EX_TOOLWINDOW, kNotifierWindowClass, nullptr, 0, 0, 0, 0, 0,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~NotifierLikeWindow() {
        if (window_) DestroyWindow(window_);
        UnregisterClassA(kNotifierWindowClass, GetModuleHandleA(nullptr));
    }
    NotifierLikeWindow(const NotifierLikeWindow&) = delete;
    NotifierLikeWindow& operator=(const NotifierLikeWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_ = nullptr;
};

TEST(NotifierWindow, IsFoundByItsClassWhileItExists) {
    ASSERT_EQ(FindNotifierWindow(), nullptr);
    {
        const NotifierLikeWindow window;
        ASSERT_NE(window.get(), nullptr);
        EXPECT_EQ(FindNotifierWindow(), window.get());
    }
    EXPECT_EQ(FindNotifierWindow(), nullptr);
}

// A message to no window goes nowhere; one to a window on another thread
// returns once that thread has handled it.
TEST(NotifierWindow, AMessageIsHandledBeforeTheSendReturns) {
    EXPECT_FALSE(SendNotifierMessage(nullptr, WM_USER, 1, 2));

    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> threadId{0};
    std::thread notifier([&] {
        const HWND own = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         nullptr, nullptr);
        threadId = GetCurrentThreadId();
        window = own;
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        DestroyWindow(own);
    });
    for (int i = 0; i < 500 && !window.load(); ++i)
        Sleep(10);
    ASSERT_NE(window.load(), nullptr);

    // The static control keeps the text it was sent.
    EXPECT_TRUE(SendNotifierMessage(window.load(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7")));
    char text[8] = {};
    GetWindowTextA(window.load(), text, sizeof text);
    EXPECT_STREQ(text, "7");

    PostThreadMessageA(threadId.load(), WM_QUIT, 0, 0);
    notifier.join();
}

}  // namespace
