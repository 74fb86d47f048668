#include "notifier_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "child_process.h"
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
        std::ifstream starts(folder_.File(kStandInStartsFile));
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

// The main program looks whether a notifier runs while one may be starting
// (at log-on, or after a restart whose wait ran out). A look that took the
// notifier's name for a moment would make a notifier starting in that moment
// believe another one runs, and quit. Here one thread looks without pause
// while the other starts and ends a notifier the way the notifier does,
// again and again: no start may find the name taken.
TEST(NotifierRunning, LookingNeverTakesTheNameFromAStartingNotifier) {
    constexpr int kStarts = 300;
    ASSERT_FALSE(NotifierNameIsInUse()) << "a notifier runs";

    std::atomic<bool> stop{false};
    std::atomic<int> seenRunning{0};
    std::atomic<int> seenNotRunning{0};
    std::thread looker([&] {
        while (!stop) {
            ++(IsNotifierRunning() ? seenRunning : seenNotRunning);
        }
    });

    int startsThatFoundTheNameTaken = 0;
    for (int start = 0; start < kStarts; ++start) {
        // A look that opened the last notifier's mutex may hold it a moment
        // longer; only a free name makes a fair start.
        while (NotifierNameIsInUse()) {
            Sleep(0);
        }
        const NamedMutex instance(kNotifierRunningMutexName, true, 500);
        if (instance.AlreadyExisted()) ++startsThatFoundTheNameTaken;
        // Runs until the looker has seen it run, so that looks and starts
        // interleave on every round.
        const int seen = seenRunning;
        for (int wait = 0; wait < 1000 && seenRunning == seen; ++wait) {
            Sleep(1);
        }
    }
    stop = true;
    looker.join();

    EXPECT_EQ(startsThatFoundTheNameTaken, 0) << "of " << kStarts << " starts";
    EXPECT_GE(seenRunning, kStarts / 2) << "the looker hardly saw a notifier run";
    EXPECT_GT(seenNotRunning, 0);
    EXPECT_FALSE(NotifierNameIsInUse()) << "looking left the name behind";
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
