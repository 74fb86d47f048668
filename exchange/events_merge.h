#pragma once
// An import as one change of the events file: the imported events join the
// program's events in a single replacement of the file, all of them or none,
// and the program's event database is then loaded afresh from the file.
//
// Which imported events are already there is decided by the event
// database's own rule (an event equal to a held one in names, description,
// day of the year and year is the same event; the first one stays), by
// letting a database load the old events followed by the new ones from a
// staging file.

#include <memory>
#include <string>
#include <vector>

#include "event.h"
#include "event_database.h"

enum class MergeStatus {
    Merged,         // the file holds every new event (or none was new, and it is untouched)
    StagingFailed,  // the staging file could not be written or read: nothing changed
    SaveFailed,     // the events file could not be replaced: nothing changed
};

struct MergeOutcome {
    MergeStatus Status = MergeStatus::Merged;
    int Added = 0;
    int AlreadyThere = 0;  // including events the import itself held twice
};

// For a caller that holds the file-access lock. `database` was loaded from
// the events file at `eventsPath`; `stagingPath` names a file this may
// create and removes again. On any failure the events file and `database`
// stay as they were.
MergeOutcome MergeIntoEventsFile(std::unique_ptr<EventDatabase>& database,
                                 const std::string& eventsPath, const std::vector<Event>& imported,
                                 const std::string& stagingPath);
