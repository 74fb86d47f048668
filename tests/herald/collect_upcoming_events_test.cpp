/*
 * Runs CollectUpcomingEvents on an events file written before each test under a pinned clock, and
 * checks the lines, failure text and busy flag it returns. LockHeldElsewhere holds the file-access
 * named mutex on a second thread for as long as it lives. LockIsFree tries the same mutex from
 * another thread without waiting. Together they show the call reporting busy while the lock is
 * held elsewhere, and leaving the lock free after both a good read and a bad record.
 */
#include "collect_upcoming_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "calendar.h"
#include "event_file.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "named_mutex.h"
#include "temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Holds the file-access lock on a thread of its own until destroyed. Win32
// mutexes are recursive per thread, so only another thread's hold keeps
// this one out.
class LockHeldElsewhere {
public:
    LockHeldElsewhere() {
        std::promise<bool> held;
        std::future<bool> isHeld = held.get_future();
        // held is captured by reference; that stays valid because the constructor blocks on
        // isHeld.get() until the thread has set it.
        thread_ = std::thread([&held, release = release_.get_future()] {
            NamedMutex lock(kFileAccessMutexName, false, kFileAccessTimeoutMs);
            held.set_value(lock.Acquire());
            release.wait();
        });
        EXPECT_TRUE(isHeld.get());
    }
    ~LockHeldElsewhere() {
        // Releasing before the join is required: the thread waits on release, so joining first
        // would never return.
        release_.set_value();
        thread_.join();
    }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

private:
    std::promise<void> release_;
    std::thread thread_;
};

// Whether another thread can take the file-access lock at once.
bool LockIsFree() {
    // std::launch::async forces a new thread, because the calling thread could take a mutex it
    // already holds; a timeout of 0 makes a taken lock fail at once.
    return std::async(std::launch::async,
                      [] {
                          NamedMutex lock(kFileAccessMutexName, false, 0);
                          return lock.Acquire();
                      })
        .get();
}

class CollectUpcomingEventsTest : public ::testing::Test {
protected:
    PinnedClock pin_{{2026, 12, 20, 9, 0, 0}};
    TempDir folder_;
    // Declared after folder_, so the folder exists when this path is built from it.
    const std::string path_ = folder_.File("events.csv");

    void SetUp() override {
        WriteBytes(path_, FormatEventsFile({
                              {.FirstName = "Ann",
                               .LastName = "Lee",
                               .Description = "Birthday",
                               .Month = 12,
                               .Day = 25,
                               .Year = 1996},
                              {.FirstName = "Bob",
                               .LastName = "Marsh",
                               .Description = "Wedding Anniversary",
                               .Month = 12,
                               .Day = 20,
                               .Year = NoYear},
                          }));
    }
};

// The record with no year falls on the pinned day, so it reads TODAY with no ordinal; the 1996
// record falls five days later, its 30th, inside the 7 days passed below.
const Lines kExpected = {"Bob Marsh's Wedding Anniversary is TODAY!",
                         "Ann Lee's 30th Birthday is in 5 days (on Friday, 12/25)."};

TEST_F(CollectUpcomingEventsTest, ReadsTheFileUnderTheLockAndGivesItBack) {
    ASSERT_TRUE(LockIsFree());
    const UpcomingEvents found = CollectUpcomingEvents(path_, 7);
    EXPECT_EQ(found.Lines, kExpected);
    EXPECT_EQ(found.Failure, "");
    EXPECT_FALSE(found.FileBusy);
    EXPECT_TRUE(LockIsFree());
}

TEST_F(CollectUpcomingEventsTest, ReportsTheFileBusyWhileAnotherThreadHoldsTheLock) {
    {
        LockHeldElsewhere holder;
        const auto start = std::chrono::steady_clock::now();
        const UpcomingEvents found = CollectUpcomingEvents(path_, 7);
        // At least 450 ms shows the call waited for the lock before giving up, rather than
        // reporting busy at once.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
        EXPECT_EQ(found.Lines, Lines{});
        EXPECT_EQ(found.Failure, "");
        EXPECT_TRUE(found.FileBusy);
    }
    EXPECT_EQ(CollectUpcomingEvents(path_, 7).Lines, kExpected);
}

TEST_F(CollectUpcomingEventsTest, ABadRecordComesBackAndTheLockIsGivenBack) {
    // A record dated the day after the pinned day, in the same year, is a birthday in the future,
    // so the reader rejects it.
    WriteBytes(path_, FormatEventsFile({}) + "Jane,Doe,Birthday,12,21,2026\r\n");
    const UpcomingEvents found = CollectUpcomingEvents(path_, 7);
    EXPECT_EQ(found.Lines, Lines{});
    EXPECT_FALSE(found.FileBusy);
    EXPECT_EQ(found.Failure,
              "Bad record in birthdays file (birthday is in future)\r\n"
              "Last Name: Doe\r\nFirst Name: Jane\r\nMonth: 12\r\nDay: 21\r\nYear: 2026");
    EXPECT_TRUE(LockIsFree());
}

}  // namespace
