#include "events_merge.h"

#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "event_file.h"
#include "file_system_path.h"

namespace {
std::vector<Event> EventsByDate(const EventDatabase& database) {
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(database.Count()));
    for (int i = 0; i < database.Count(); ++i) {
        events.push_back(database.At(static_cast<unsigned>(i), false));
    }
    return events;
}

struct AllFieldsLess {
    bool operator()(const Event& a, const Event& b) const {
        return std::tie(a.LastName, a.FirstName, a.Description, a.Month, a.Day, a.Year) <
               std::tie(b.LastName, b.FirstName, b.Description, b.Month, b.Day, b.Year);
    }
};

// Removes the staging file however the merge ends.
class StagingFile {
public:
    explicit StagingFile(const std::string& path) : path_(path) {}
    ~StagingFile() {
        std::error_code ignored;
        std::filesystem::remove(FileSystemPath(path_), ignored);
    }
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    // The old events followed by the imported ones, as the database loads
    // them: of equal events the first stays, so an old event always wins.
    std::optional<EventDatabase> Load(const std::vector<Event>& old,
                                      const std::vector<Event>& imported) const {
        std::vector<Event> all = old;
        all.insert(all.end(), imported.begin(), imported.end());
        if (!WriteEventsFile(path_, all)) return std::nullopt;
        try {
            return std::optional<EventDatabase>(std::in_place, path_);
        } catch (const EventFileError&) {
            return std::nullopt;  // checked events never give one; nothing is stored if they do
        }
    }

private:
    std::string path_;
};
}  // namespace

MergeOutcome MergeIntoEventsFile(std::unique_ptr<EventDatabase>& database,
                                 const std::string& eventsPath, const std::vector<Event>& imported,
                                 const std::string& stagingPath) {
    MergeOutcome outcome;
    const std::vector<Event> old = EventsByDate(*database);
    const StagingFile staging(stagingPath);
    const auto merged = staging.Load(old, imported);
    if (!merged) return {MergeStatus::StagingFailed, 0, 0};

    // An imported event was added when the merged events hold it and the old
    // ones did not; of two equal imported events only the first counts.
    std::set<Event, AllFieldsLess> added;
    for (const Event& event : imported) {
        const bool kept = merged->IndexOf(event, false) >= 0 && database->IndexOf(event, false) < 0;
        if (kept && added.insert(event).second) {
            ++outcome.Added;
        } else {
            ++outcome.AlreadyThere;
        }
    }
    if (outcome.Added == 0) return outcome;

    if (!WriteEventsFile(eventsPath, EventsByDate(*merged))) {
        return {MergeStatus::SaveFailed, 0, 0};
    }
    try {
        database = std::make_unique<EventDatabase>(eventsPath);
    } catch (const EventFileError&) {
        // The program's events and the file must agree: the file goes back
        // to the events it held.
        WriteEventsFile(eventsPath, old);
        return {MergeStatus::SaveFailed, 0, 0};
    }
    return outcome;
}
