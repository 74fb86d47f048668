// A writer killed at varied moments while it saves the events file, again
// and again: after every kill the file must read as the events before the
// save or those after it, byte for byte, and the lock, abandoned when the
// writer died holding it, must pass to the next process.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "atomic_file.h"
#include "event_database.h"
#include "event_file.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "named_mutex.h"
#include "temp_dir.h"
#include "worker_process.h"
#include "writer_plan.h"

namespace {

constexpr int kKills = 200;
// The test is about kills in the middle of a save: it goes on killing, at
// other moments, until at least this many have cut a save short.
constexpr int kFewestInterruptedSaves = 50;
constexpr int kMostKills = 3 * kKills;
constexpr int kStanding = 2000;  // a file large enough that saving it takes a while

// Spins rather than sleeps: the moments must fall finer than the scheduler's tick.
void WaitMicroseconds(long long microseconds) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do {
        QueryPerformanceCounter(&now);
    } while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < microseconds);
}

// Spread over the first 40 ms of saving, in no particular order.
long long KillMoment(int kill) { return (kill * 7919LL) % 40000; }

struct FileStates {
    std::string before;  // the standing events
    std::string after;   // with the worker's event added
};

FileStates WriteStandingFile(const std::string& path) {
    EXPECT_TRUE(WriteEventsFile(path, StandingEvents(kStanding)));
    EventDatabase database(path);
    EXPECT_TRUE(database.Save());
    FileStates states;
    states.before = ReadBytes(path);
    EXPECT_EQ(database.Add(EventOfRound(0)), AddResult::Added);
    states.after = ReadBytes(path);
    EXPECT_EQ(
        database.Remove(static_cast<unsigned>(database.IndexOf(EventOfRound(0), false)), false),
        RemoveResult::Removed);
    return states;
}

TEST(EventsFileKill, AWriterKilledWhileSavingLeavesTheOldOrTheNewFileAndTheLockFree) {
    TempDir folder;
    const std::string path = folder.File("events.csv");
    const FileStates states = WriteStandingFile(path);
    ASSERT_NE(states.before, states.after);

    // This process keeps the lock open throughout, so a kill while the worker
    // holds it leaves it abandoned rather than gone.
    const std::string lockName = PrivateLockName("Kill");
    NamedMutex lock(lockName, false, kFileAccessTimeoutMs);
    ASSERT_TRUE(lock.IsValid());

    int before = 0, after = 0, interruptedSaves = 0, kill = 0;
    for (; kill < kMostKills && (kill < kKills || interruptedSaves < kFewestInterruptedSaves);
         ++kill) {
        ChildProcess worker(WorkerCommand("churn", path, lockName));
        // The worker took the lock, perhaps abandoned by the one before, and
        // read the file whole.
        ASSERT_EQ(worker.ReadLine(), "saving") << "kill " << kill << ": " << LastLineOf(worker);
        WaitMicroseconds(KillMoment(kill));
        ASSERT_TRUE(worker.Kill());

        if (std::filesystem::exists(TemporaryPathFor(path))) ++interruptedSaves;
        ASSERT_TRUE(lock.Acquire()) << "kill " << kill << ": the lock did not pass on";
        const std::string bytes = ReadBytes(path);
        ASSERT_TRUE(lock.Release());
        ASSERT_TRUE(bytes == states.before || bytes == states.after)
            << "kill " << kill << " after " << KillMoment(kill) << " us left " << bytes.size()
            << " bytes that are neither file";
        ++(bytes == states.before ? before : after);
    }
    EXPECT_GE(interruptedSaves, kFewestInterruptedSaves) << "of " << kill << " kills";
    std::cout << kill << " kills: " << before << " left the old file, " << after
              << " the new one; " << interruptedSaves
              << " cut a save short (its temporary file was left behind)\n";
}

}  // namespace
