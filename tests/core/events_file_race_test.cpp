// Two processes racing on the events file, as the main program and the
// notifier do: a writer that adds and removes events through the database and
// a reader that loads the file again and again, both under the file-access
// lock. The reader must only ever see whole files that the writer made, in
// the order it made them, and at the end the file must hold exactly what the
// writer meant.
#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "event_database.h"
#include "event_file.h"
#include "temp_dir.h"
#include "unique_handle.h"
#include "worker_process.h"
#include "writer_plan.h"

namespace {

constexpr int kStanding = 200;
constexpr int kRounds = 1000;
constexpr unsigned long kLongestRunMs = 10 * 60 * 1000;
// The reader must meet enough of the writer's states to have raced it, not
// merely read before and after: a quiet run meets about 1,800.
constexpr int kFewestStatesSeen = 500;

// The number after `word` in a worker's report ("reads 12 states 9 waits 0").
int FigureOf(const std::string& report, const std::string& word) {
    std::istringstream words(report);
    std::string token;
    while (words >> token) {
        int figure = -1;
        if (token == word && words >> figure) return figure;
    }
    ADD_FAILURE() << "no figure \"" << word << "\" in: " << report;
    return -1;
}

TEST(EventsFileRace, TheReaderOnlySeesWholeFilesAndTheWriterLosesNothing) {
    TempDir folder;
    const std::string path = folder.File("events.csv");
    ASSERT_TRUE(WriteEventsFile(path, StandingEvents(kStanding)));
    ASSERT_TRUE(EventDatabase(path).Save());  // in the writer's own order from the start

    // Held open here for the whole test, so that the lock outlives the
    // workers and shows whether one of them ended while holding it.
    const std::string lockName = PrivateLockName("Race");
    const UniqueHandle lock(CreateMutexA(nullptr, FALSE, lockName.c_str()));
    ASSERT_TRUE(lock.IsValid());

    const std::string plan = std::to_string(kStanding) + " " + std::to_string(kRounds);
    ChildProcess reader(WorkerCommand("read", path, lockName, plan));
    ChildProcess writer(WorkerCommand("write", path, lockName, plan));

    ASSERT_EQ(writer.WaitForExit(kLongestRunMs), 0ul) << LastLineOf(writer);
    const std::string writerReport = LastLineOf(writer);
    ASSERT_EQ(reader.WaitForExit(kLongestRunMs), 0ul) << LastLineOf(reader);
    const std::string readerReport = LastLineOf(reader);
    std::cout << "writer: " << writerReport << "\nreader: " << readerReport << "\n";
    EXPECT_EQ(FigureOf(writerReport, "waits"), 0) << "a lock wait of the writer ran out";
    EXPECT_EQ(FigureOf(readerReport, "waits"), 0) << "a lock wait of the reader ran out";
    EXPECT_GE(FigureOf(readerReport, "states"), kFewestStatesSeen);

    EXPECT_EQ(WaitForSingleObject(lock.get(), 0), WAIT_OBJECT_0)
        << "a worker ended holding the lock, or it is held still";
    ReleaseMutex(lock.get());

    EXPECT_TRUE(AsSet(ReadEventsFile(path)) == PlannedStates(kStanding, kRounds).Final());
}

}  // namespace
