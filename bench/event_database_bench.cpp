// How the events file, the event database and the notifier's sentences scale
// with 1,000, 10,000 and 100,000 events. Ends with the cost of loading a file
// against merely reading its lines, which should stay at 4 times or less.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "event_database.h"
#include "event_file.h"
#include "file_bytes.h"
#include "temp_dir.h"
#include "upcoming_events.h"

namespace {

constexpr double kLoadTarget = 4.0;
constexpr int kLargest = 100000;

std::string Capitalised(std::string name) {
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// Names made of syllables, dates anywhere in the year, most with a year:
// events as varied as a large real file, none of them in the future.
std::vector<Event> MakeEvents(int count) {
    static const char* const syllables[] = {
        "an",  "bel", "cor", "dan", "el",  "fi",  "gar", "hol", "is",  "jen", "kar", "lo", "mar",
        "nel", "or",  "pet", "ros", "sam", "tor", "ul",  "vin", "wes", "yor", "zan", "qui"};
    static const char* const descriptions[] = {"Birthday", "Wedding Anniversary", "Name Day",
                                               "Graduation", "First met"};
    std::mt19937 random(2026);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto name = [&](int parts) {
        std::string text;
        for (int i = 0; i < parts; ++i)
            text += syllables[pick(25)];
        return Capitalised(text);
    };
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int year = pick(5) == 0 ? NoYear : 1930 + pick(95);
        events.push_back(
            {name(3), name(2), descriptions[pick(5)], 1 + pick(12), 1 + pick(28), year});
    }
    return events;
}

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
            WriteBytes(path, FormatEventsFile(MakeEvents(count)));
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

// The events file's records alone, without the database's orders.
void ReadRecords(benchmark::State& state) {
    const std::string& path = TheFiles().Holding(Events(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEventsFile(path));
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
        benchmark::DoNotOptimize(&database->At(0, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AtEveryPosition(benchmark::State& state, bool byName) {
    const EventDatabase& database = Loaded(Events(state));
    const unsigned count = static_cast<unsigned>(database.Count());
    for (auto _ : state) {
        for (unsigned i = 0; i < count; ++i)
            benchmark::DoNotOptimize(&database.At(i, byName));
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

const Event kNewEvent = {"Newcomer", "Ann", "Birthday", 6, 15, 1990};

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

void UpcomingLinesWithin(benchmark::State& state, unsigned daysInAdvance) {
    const EventDatabase& database = Loaded(Events(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(UpcomingLines(database, daysInAdvance));
}

// One check of the notifier without the lock: read the file, then the sentences.
void LoadAndCollectWeek(benchmark::State& state) {
    const std::string& path = TheFiles().Holding(Events(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(UpcomingEventsIn(LoadEvents(path), 7));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(kLargest)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ReadLinesOnly)->Apply(Sizes);
BENCHMARK(ReadRecords)->Apply(Sizes);
BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(LoadUnsortedFile)->Apply(Sizes);
BENCHMARK(FirstAtByName)->Apply(Sizes);
BENCHMARK_CAPTURE(AtEveryPosition, ByName, true)->Apply(Sizes);
BENCHMARK_CAPTURE(AtEveryPosition, ByDate, false)->Apply(Sizes);
BENCHMARK_CAPTURE(IndexInOtherOrderEveryPosition, ByName, true)->Apply(Sizes);
BENCHMARK_CAPTURE(IndexInOtherOrderEveryPosition, ByDate, false)->Apply(Sizes);
BENCHMARK(AddWithSave)->Apply(Sizes);
BENCHMARK(RemoveWithSave)->Apply(Sizes);
BENCHMARK_CAPTURE(UpcomingLinesWithin, Week, 7u)->Apply(Sizes);
BENCHMARK_CAPTURE(UpcomingLinesWithin, Year, 365u)->Apply(Sizes);
BENCHMARK(LoadAndCollectWeek)->Apply(Sizes);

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

    // Prints what reading the records and loading cost against reading the
    // lines, per size; false when loading the largest file costs more than
    // the target.
    bool ReportRatios() const {
        bool withinTarget = true;
        for (int count : {1000, 10000, kLargest}) {
            const std::string size = "/" + std::to_string(count);
            const double lines = CpuTime("ReadLinesOnly" + size);
            const double records = CpuTime("ReadRecords" + size);
            const double load = CpuTime("Load" + size);
            if (lines <= 0 || load <= 0) continue;
            std::printf("%6d events: Load / ReadLinesOnly %.1f, ReadRecords / ReadLinesOnly %.1f\n",
                        count, load / lines, records / lines);
            if (count == kLargest && load / lines > kLoadTarget) withinTarget = false;
        }
        if (!withinTarget) {
            std::printf("Loading %d events costs more than %.0f times reading the lines.\n",
                        kLargest, kLoadTarget);
        }
        return withinTarget;
    }

private:
    double CpuTime(const std::string& name) const {
        const auto found = cpuTimes_.find(name);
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
