// How the events file, the event database and the notifier's sentences scale
// with 1,000, 10,000 and 100,000 events, and loading with 1,000,000 too.
// Ends with the cost of loading a file against merely reading its lines,
// which should stay at 2 times or less at 100,000 events, and with how the
// cost of one event's load grows from 10,000 to 1,000,000 events.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "event_database.h"
#include "event_file.h"
#include "file_bytes.h"
#include "realistic_events.h"
#include "temp_dir.h"
#include "upcoming_events.h"

namespace {

constexpr double kLoadTarget = 2.0;
constexpr int kTargetSize = 100000;
constexpr int kLargest = 1000000;

class Files {
public:
    // An events file of `count` events as the program writes it, in date
    // order; made once per run.
    const std::string& Holding(int count) {
        std::string& path = paths_[count];
        if (path.empty()) {
            path = folder_.File("events-" + std::to_string(count) + ".csv");
            WriteBytes(path, ReadBytes(Unsorted(count)));
            if (!EventDatabase(path).Save()) std::abort();
        }
        return path;
    }
    // The same events in no order, as another program might have written them.
    const std::string& Unsorted(int count) {
        std::string& path = unsortedPaths_[count];
        if (path.empty()) {
            path = folder_.File("unsorted-" + std::to_string(count) + ".csv");
            WriteBytes(path, FormatEventsFile(MakeRealisticEvents(count)));
        }
        return path;
    }
    // A copy that a benchmark may change.
    std::string CopyOf(int count) {
        const std::string copy = folder_.File("changed-" + std::to_string(count) + ".csv");
        WriteBytes(copy, ReadBytes(Holding(count)));
        return copy;
    }

private:
    TempDir folder_;
    std::map<int, std::string> paths_;
    std::map<int, std::string> unsortedPaths_;
};

Files& TheFiles() {
    static Files files;
    return files;
}

const EventDatabase& Loaded(int count) {
    static std::map<int, std::unique_ptr<EventDatabase>> loaded;
    auto& database = loaded[count];
    if (!database) database = std::make_unique<EventDatabase>(TheFiles().Holding(count));
    return *database;
}

int Events(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void ReadLinesOnly(benchmark::State& state) {
    const std::string& path = TheFiles().Holding(Events(state));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadFile(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        EventDatabase database(path);
        benchmark::DoNotOptimize(database.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Load(benchmark::State& state) { LoadFile(state, TheFiles().Holding(Events(state))); }

void LoadUnsortedFile(benchmark::State& state) {
    LoadFile(state, TheFiles().Unsorted(Events(state)));
}

// The name order is sorted the first time it is asked for, not while
// loading: this is that first request, after a load that is not timed.
void FirstAtByName(benchmark::State& state) {
    const std::string& path = TheFiles().Holding(Events(state));
    std::unique_ptr<EventDatabase> database;
    for (auto _ : state) {
        state.PauseTiming();
        database = std::make_unique<EventDatabase>(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(database->At(0, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AtEveryPosition(benchmark::State& state, bool byName) {
    const EventDatabase& database = Loaded(Events(state));
    const unsigned count = static_cast<unsigned>(database.Count());
    for (auto _ : state) {
        for (unsigned i = 0; i < count; ++i)
            benchmark::DoNotOptimize(database.At(i, byName));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IndexInOtherOrderEveryPosition(benchmark::State& state, bool byName) {
    const EventDatabase& database = Loaded(Events(state));
    const unsigned count = static_cast<unsigned>(database.Count());
    for (auto _ : state) {
        for (unsigned i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(database.IndexInOtherOrder(i, byName));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const Event kNewEvent = {.FirstName = "Ann",
                         .LastName = "Newcomer",
                         .Description = "Birthday",
                         .Month = 6,
                         .Day = 15,
                         .Year = 1990};

// Each timed change rewrites the whole file; the change that restores the
// database for the next round is not timed.
void AddWithSave(benchmark::State& state) {
    EventDatabase database(TheFiles().CopyOf(Events(state)));
    for (auto _ : state) {
        if (database.Add(kNewEvent) != AddResult::Added) state.SkipWithError("not added");
        state.PauseTiming();
        const int at = database.IndexOf(kNewEvent, false);
        if (database.Remove(static_cast<unsigned>(at), false) != RemoveResult::Removed) {
            state.SkipWithError("not removed");
        }
        state.ResumeTiming();
    }
}

void RemoveWithSave(benchmark::State& state) {
    EventDatabase database(TheFiles().CopyOf(Events(state)));
    for (auto _ : state) {
        state.PauseTiming();
        if (database.Add(kNewEvent) != AddResult::Added) state.SkipWithError("not added");
        const int at = database.IndexOf(kNewEvent, true);
        state.ResumeTiming();
        if (database.Remove(static_cast<unsigned>(at), true) != RemoveResult::Removed) {
            state.SkipWithError("not removed");
        }
    }
}

// Each round moves the added event across both orders and back in turn.
void ReplaceWithSave(benchmark::State& state) {
    EventDatabase database(TheFiles().CopyOf(Events(state)));
    if (database.Add(kNewEvent) != AddResult::Added) state.SkipWithError("not added");
    Event moved = kNewEvent;
    moved.LastName = "Aardvark";
    moved.Month = 12;
    const Event* held = &kNewEvent;
    for (auto _ : state) {
        const Event* next = held == &kNewEvent ? &moved : &kNewEvent;
        state.PauseTiming();
        const int at = database.IndexOf(*held, true);
        state.ResumeTiming();
        if (database.Replace(static_cast<unsigned>(at), true, *next) != ReplaceResult::Replaced) {
            state.SkipWithError("not replaced");
        }
        held = next;
    }
}

// The sentences alone, for the events already read.
void UpcomingLinesWithin(benchmark::State& state, unsigned daysInAdvance) {
    const LoadedEvents loaded =
        LoadUpcomingEvents(TheFiles().Holding(Events(state)), daysInAdvance);
    for (auto _ : state)
        benchmark::DoNotOptimize(UpcomingEventsIn(loaded));
}

// One check of the notifier without the lock: read the file, then the sentences.
void LoadAndCollectWeek(benchmark::State& state) {
    const std::string& path = TheFiles().Holding(Events(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(UpcomingEventsIn(LoadUpcomingEvents(path, 7)));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(kTargetSize)->Unit(benchmark::kMillisecond);
}

// Loading also at a million events, to show that it grows in step.
void LoadSizes(benchmark::internal::Benchmark* b) { Sizes(b->Arg(kLargest)); }

BENCHMARK(ReadLinesOnly)->Apply(LoadSizes);
BENCHMARK(Load)->Apply(LoadSizes);
BENCHMARK(LoadUnsortedFile)->Apply(Sizes);
BENCHMARK(FirstAtByName)->Apply(Sizes);
BENCHMARK_CAPTURE(AtEveryPosition, ByName, true)->Apply(Sizes);
BENCHMARK_CAPTURE(AtEveryPosition, ByDate, false)->Apply(Sizes);
BENCHMARK_CAPTURE(IndexInOtherOrderEveryPosition, ByName, true)->Apply(Sizes);
BENCHMARK_CAPTURE(IndexInOtherOrderEveryPosition, ByDate, false)->Apply(Sizes);
BENCHMARK(AddWithSave)->Apply(Sizes);
BENCHMARK(RemoveWithSave)->Apply(Sizes);
BENCHMARK(ReplaceWithSave)->Apply(Sizes);
BENCHMARK_CAPTURE(UpcomingLinesWithin, Week, 7u)->Apply(Sizes);
BENCHMARK_CAPTURE(UpcomingLinesWithin, Year, 365u)->Apply(Sizes);
BENCHMARK(LoadAndCollectWeek)->Apply(LoadSizes);

// Shows every result as usual and keeps each benchmark's CPU time (the
// median when repeated) for the ratios. CPU time, as the machine may be
// running other work: every benchmark here runs on one thread.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((single || median) && !run.error_occurred) {
                cpuTimes_[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints what loading costs against reading the lines, per size, and
    // how one event's load grows with the file; false
    // when loading kTargetSize events costs more than the target.
    bool ReportRatios() const {
        bool withinTarget = true;
        for (int count : {1000, 10000, kTargetSize, kLargest}) {
            const double lines = CpuTime("ReadLinesOnly", count);
            const double load = CpuTime("Load", count);
            if (lines <= 0 || load <= 0) continue;
            std::printf("%7d events: Load / ReadLinesOnly %.2f\n", count, load / lines);
            if (count == kTargetSize && load / lines > kLoadTarget) withinTarget = false;
        }
        // Per event, against 10,000 events; reading the lines for comparison.
        for (const char* name : {"Load", "ReadLinesOnly"}) {
            const double small = CpuTime(name, 10000);
            const double large = CpuTime(name, kLargest);
            if (small <= 0 || large <= 0) continue;
            std::printf("%s: one event of %d costs %.2f times one of 10000.\n", name, kLargest,
                        large / kLargest / (small / 10000));
        }
        if (!withinTarget) {
            std::printf("Loading %d events costs more than %.1f times reading the lines.\n",
                        kTargetSize, kLoadTarget);
        }
        return withinTarget;
    }

private:
    // Of the benchmark `name` at `count` events; 0 when it did not run.
    double CpuTime(const char* name, int count) const {
        char run[64];
        std::snprintf(run, sizeof run, "%s/%d", name, count);
        const auto found = cpuTimes_.find(run);
        return found == cpuTimes_.end() ? 0 : found->second;
    }

    std::map<std::string, double> cpuTimes_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.ReportRatios() ? 0 : 1;
}
