// Feeds arbitrary bytes to the program as its events file. Whatever the bytes,
// loading must either refuse the file with an EventFileError or give events
// the format can hold, and saving those events must give back a file that
// reads as exactly the same events: a round through load and save never
// changes or loses an event it accepted.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "event_database.h"
#include "event_file.h"
#include "event_record_stream.h"

namespace {

// Dates are judged against a fixed today, so a finding replays the same way
// on any day.
const PinnedClock kToday({2026, 6, 15, 12, 0, 0});

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "events_file_fuzzer: %s\n", what);
    std::abort();
}

void Require(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// Every accepted input is saved twice, and each save waits for the disk; a
// folder in memory, where there is one, keeps the search fast.
std::filesystem::path FastTemporaryFolder() {
    const std::filesystem::path inMemory = "/dev/shm";
    std::error_code ignored;
    return std::filesystem::is_directory(inMemory, ignored)
               ? inMemory
               : std::filesystem::temp_directory_path();
}

// A private folder for the files of this run, removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(FastTemporaryFolder() / ("events_file_fuzzer." + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

const ScratchFolder kScratch;
const std::string kInputPath = kScratch.File("input.csv");

void WriteInput(std::string_view bytes) {
    std::ofstream out(kInputPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out.flush()), "cannot write the input file");
}

std::string BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HoldsOnlyStorableText(const std::string& field) {
    return !field.empty() && field.size() <= kMaxFieldLength &&
           field.find_first_of(",\n") == std::string::npos;
}

void RequireStorable(const Event& e) {
    Require(HoldsOnlyStorableText(e.FirstName) && HoldsOnlyStorableText(e.LastName) &&
                HoldsOnlyStorableText(e.Description),
            "an accepted text field cannot be stored as read");
    Require(e.Month >= 1 && e.Month <= 12, "an accepted month is out of range");
    Require(e.Day >= 1 && e.Day <= 31, "an accepted day is out of range");
    Require(e.Year == NoYear || e.Year >= 0, "an accepted year is out of range");
}

std::vector<Event> EventsInDateOrder(const EventDatabase& database) {
    std::vector<Event> events;
    for (const Event& e : database.InOrder(false))
        events.push_back(e);
    return events;
}

void CheckTheTwoOrdersAgree(const EventDatabase& database) {
    for (unsigned i = 0; i < static_cast<unsigned>(database.Count()); ++i) {
        const int inNameOrder = database.IndexInOtherOrder(i, false);
        Require(inNameOrder >= 0, "an event of the date order is missing from the name order");
        Require(database.IndexInOtherOrder(static_cast<unsigned>(inNameOrder), true) ==
                    static_cast<int>(i),
                "the two orders disagree on an event's place");
    }
}

// Saves over the input, as the main program does after its first change.
void CheckSavingKeepsEveryEvent(const EventDatabase& loaded) {
    const std::vector<Event> events = EventsInDateOrder(loaded);
    for (const Event& e : events)
        RequireStorable(e);

    Require(loaded.Save(), "saving failed");
    const std::string saved = BytesOf(kInputPath);
    Require(saved == FormatEventsFile(events), "the saved file is not the events loaded");

    const EventDatabase reloaded(kInputPath);
    Require(EventsInDateOrder(reloaded) == events, "the saved file reads as other events");
    Require(reloaded.Save() && BytesOf(kInputPath) == saved, "saving again changed the file");
}

// Records read alone, one line at a time, after the header line.
std::vector<Event> ReadLineByLine(std::string_view bytes) {
    std::vector<Event> events;
    std::size_t lineStart = bytes.find('\n');
    while (lineStart != std::string_view::npos && lineStart + 1 < bytes.size()) {
        ++lineStart;
        const std::size_t lineEnd = bytes.find('\n', lineStart);
        std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) events.push_back(ParseEventRecord(line));
        lineStart = lineEnd;
    }
    return events;
}

template <class Read>
std::string Outcome(Read read) {
    try {
        return "read:\n" + FormatEventsFile(read());
    } catch (const EventFileError& refused) {
        return std::string("refused: ") + refused.what();
    }
}

// The file's reader splits most lines at commas it finds 64 bytes at a
// time; a record read alone is walked field by field. Whatever the bytes,
// the two give the same events or the same refusal.
void CheckReadingTheFileAgreesWithLineByLine(std::string_view bytes) {
    Require(Outcome([] { return ReadEventsFile(kInputPath); }) ==
                Outcome([&] { return ReadLineByLine(bytes); }),
            "reading the file and reading its lines one by one disagree");
}

// The notifier reads the file a block at a time, so a line may start in one
// block and end in the next, or be longer than a block: at any block size it
// gives the events, or the refusal, of reading the file whole.
void CheckReadingInBlocksAgreesWithReadingWhole(std::size_t size) {
    const std::size_t blockSize = 1 + size % 97;
    const auto readInBlocks = [&] {
        EventRecordStream records(kInputPath, blockSize);
        std::vector<Event> events;
        EventView record;
        while (records.Next(record))
            events.push_back(record.ToEvent());
        return events;
    };
    Require(Outcome([] { return ReadEventsFile(kInputPath); }) == Outcome(readInBlocks),
            "reading the file in blocks and reading it whole disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteInput(bytes);
    CheckReadingTheFileAgreesWithLineByLine(bytes);
    CheckReadingInBlocksAgreesWithReadingWhole(size);
    try {
        const EventDatabase loaded(kInputPath);
        CheckTheTwoOrdersAgree(loaded);
        CheckSavingKeepsEveryEvent(loaded);
    } catch (const EventFileError& refused) {
        Require(std::string_view(refused.what()).size() > 0, "a file was refused without a word");
    }
    return 0;
}
