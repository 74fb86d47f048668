// Second and third processes for the race and kill tests: they use the events
// file only as the programs do, through the event database and under the
// file-access lock. Each reports its figures, or what went wrong, on its last
// line of output.
//
//   events_file_worker write PATH LOCK STANDING ROUNDS
//       loads the file and makes the planned changes (writer_plan.h)
//   events_file_worker read PATH LOCK STANDING ROUNDS
//       loads the file again and again until it holds the writer's last
//       state; fails on a file it cannot read or a state the writer never made
//   events_file_worker churn PATH LOCK
//       loads the file, writes "saving", then adds and removes one event for
//       ever, saving each time, until it is killed
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "event_database.h"
#include "event_file.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "named_mutex.h"
#include "writer_plan.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The programs give up after one 500 ms wait; a worker tries again, as the
// user would, and counts the waits that ran out. Ten seconds of them in a
// row mean that the lock was left held.
constexpr int kWaitsBeforeGivingUp = 20;

void Say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& why) {
    Say("FAILED: " + why);
    std::exit(kExitFailed);
}

class FileLock {
public:
    explicit FileLock(const std::string& name) : mutex_(name, false, kFileAccessTimeoutMs) {
        if (!mutex_.IsValid()) Fail("cannot open the lock " + name);
    }

    void Take() {
        for (int wait = 0; wait < kWaitsBeforeGivingUp; ++wait) {
            if (mutex_.Acquire()) return;
            ++waitsRunOut_;
        }
        Fail("the lock stayed held");
    }
    void Give() {
        if (!mutex_.Release()) Fail("cannot give back the lock");
    }
    int WaitsRunOut() const { return waitsRunOut_; }

private:
    NamedMutex mutex_;
    int waitsRunOut_ = 0;
};

EventDatabase LoadUnder(FileLock& lock, const std::string& path) {
    lock.Take();
    try {
        EventDatabase database(path);
        lock.Give();
        return database;
    } catch (const EventFileError& error) {
        Fail(std::string("the file did not read: ") + error.what());
    }
}

std::vector<Event> InDateOrder(const EventDatabase& database) {
    std::vector<Event> events;
    for (const Event& e : database.InOrder(false))
        events.push_back(e);
    return events;
}

void Apply(EventDatabase& database, const PlannedChange& change) {
    if (change.add) {
        if (database.Add(change.event) != AddResult::Added)
            Fail("cannot add " + change.event.LastName);
        return;
    }
    const int at = database.IndexOf(change.event, false);
    if (at < 0 || database.Remove(static_cast<unsigned>(at), false) != RemoveResult::Removed) {
        Fail("cannot remove " + change.event.LastName);
    }
}

int Write(const std::string& path, FileLock& lock, int rounds) {
    EventDatabase database = LoadUnder(lock, path);
    const std::vector<PlannedChange> changes = PlannedChanges(rounds);
    for (const PlannedChange& change : changes) {
        lock.Take();
        Apply(database, change);
        lock.Give();
    }
    Say("changes " + std::to_string(changes.size()) + " waits " +
        std::to_string(lock.WaitsRunOut()));
    return 0;
}

int Read(const std::string& path, FileLock& lock, int standing, int rounds) {
    PlannedStates plan(standing, rounds);
    int reads = 0;
    int statesSeen = 0;
    std::size_t lastStep = 0;
    while (true) {
        lock.Take();
        std::string bytes;
        std::vector<Event> events;
        try {
            const EventDatabase database(path);
            bytes = ReadBytes(path);
            events = InDateOrder(database);
        } catch (const std::exception& error) {
            Fail(std::string("read ") + std::to_string(reads + 1) + ": " + error.what());
        }
        lock.Give();
        ++reads;

        // Exactly the bytes the writer's save makes of these events: no line
        // cut short, none missing at the end.
        if (bytes != FormatEventsFile(events)) {
            Fail("read " + std::to_string(reads) + ": a file the writer did not write whole");
        }
        if (!plan.SkipTo(AsSet(events))) {
            Fail("read " + std::to_string(reads) + ": " + std::to_string(events.size()) +
                 " events, a state the writer never made after change " + std::to_string(lastStep));
        }
        if (reads == 1 || plan.Step() != lastStep) ++statesSeen;
        lastStep = plan.Step();
        if (plan.AtEnd()) break;
        Sleep(reads % 3);  // vary where the reads fall among the writes
    }
    Say("reads " + std::to_string(reads) + " states " + std::to_string(statesSeen) + " waits " +
        std::to_string(lock.WaitsRunOut()));
    return 0;
}

int Churn(const std::string& path, FileLock& lock) {
    EventDatabase database = LoadUnder(lock, path);
    const Event toggled = EventOfRound(0);
    Say("saving");
    while (true) {
        lock.Take();
        const int at = database.IndexOf(toggled, false);
        Apply(database, {at < 0, toggled});
        lock.Give();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) return kExitUsage;
    const std::string& mode = args[0];
    const std::string& path = args[1];
    FileLock lock(args[2]);
    if (mode == "churn") return Churn(path, lock);
    if (args.size() != 5) return kExitUsage;
    const int standing = std::atoi(args[3].c_str());
    const int rounds = std::atoi(args[4].c_str());
    if (mode == "write") return Write(path, lock, rounds);
    if (mode == "read") return Read(path, lock, standing, rounds);
    return kExitUsage;
}
