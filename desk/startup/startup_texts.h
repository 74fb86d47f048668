#pragma once
// What the main program says while it starts and ends, and what it does when
// the events file is missing at start-up.

#include <string>
#include <string_view>
#include <vector>

#include "event.h"
#include "event_database.h"

inline constexpr char kNoMessagesCaption[] = "Event 'Quillon ERROR!";
inline constexpr char kNoMessagesText[] = "Can't communicate with notifier -- Exiting";

inline constexpr char kMissingFileCaption[] = "Event 'Quillon Error";

inline constexpr char kLockFailedCaption[] = "Error";
inline constexpr char kLockFailedText[] =
    "WFSO(fileAccessMutex) failed -- Exit Program?\r\n(It's dangerous to continue)";

// Shown over the events file reader's own message, and over every other
// reason the program ends before the main menu without touching either file.
inline constexpr char kLoadFailedCaption[] = "Error--Exiting Program";

// Shown after the main menu when the backup could not be refreshed.
inline constexpr char kBackupFailedCaption[] = "Event 'Quillon Error";

inline constexpr char kMenuFailedCaption[] = "Program Terminating";
inline constexpr char kMenuFailedText[] = "Unknown error creating main dialog";

enum class MissingFileRecovery {
    None,          // the events file is there, or this is the first run
    FromBackup,    // the backup is copied over the missing events file
    WithNoEvents,  // neither file is there: the program goes on empty
    // The backup is there but cannot be read (another program holds it): the
    // program goes on empty and leaves the backup as it is, to be restored
    // from at a later start.
    BackupInUse,
};

// On the first run no events file is expected yet, so nothing is missing.
// An events file that is there but cannot be read (another program holds it,
// or a folder has its name) is not missing: copying the backup over it, or
// going on empty and saving over it later, would lose the events it holds.
MissingFileRecovery ChooseRecovery(bool firstRun, bool eventsFileFound, bool backupFound,
                                   bool backupReadable);

// The warning that goes before a recovery; empty for None.
std::string MissingFileWarning(MissingFileRecovery recovery, std::string_view eventsFilePath,
                               std::string_view backupFilePath);

// The program ends with this when the backup could not be copied over the
// missing events file: going on empty would let the next save, and the
// backup refreshed from it at the end, replace the only copy of the events.
std::string RestoreFailedText(std::string_view eventsFilePath, std::string_view backupFilePath);

// The program ends with this when the events file is there but cannot be
// read: read as empty, it would be saved over.
std::string UnreadableEventsFileText(std::string_view eventsFilePath);

// Whether the backup is refreshed from the events file at the end. An events
// file that gave no events and was not saved in this run has nothing to back
// up: it is a new user's, or one the reader found nothing in (a single line
// of NUL bytes, say), and copying it over the backup would lose the events
// the backup holds. Once the user has saved, even an emptied list, it is.
// A backup that was there but could not be read when the program started,
// while the events file was missing, may hold the only copy of the user's
// events: this run knows nothing of them, and never overwrites it.
bool RefreshesBackup(int eventsAtEnd, bool eventsFileSavedInThisRun, bool backupInUseAtStart);

// Whether the run leaves an events file that holds only the header line. A
// run that found neither the events file nor its backup, and ends without
// an events file and without events, leaves one: the next start then finds a
// file with no events instead of greeting the user with "Database missing!"
// every time. A file that was there and then goes is still reported. Events
// whose save failed are not covered by a file that claims none.
bool LeavesEmptyEventsFile(bool foundNeitherFile, bool eventsFileThereAtEnd, int eventsAtEnd);

// Whether the backup holds an event that the events file did not hold when
// it was loaded: the events file was replaced, or began anew while the
// backup was in use. Refreshing the backup would then lose those events.
bool HoldsEventsNotLoaded(const std::vector<Event>& backupEvents, const EventDatabase& loaded);

// Where a backup that holds events the program never loaded is set aside
// before it is refreshed, beside the events file: "events (earlier
// backup).csv", then "events (earlier backup 2).csv" and so on when that
// name is taken. A name the user can find, open and import.
std::string KeptBackupPath(std::string_view eventsFilePath, int attempt);

// Shown at the end when the backup was set aside.
inline constexpr char kBackupKeptCaption[] = "Event 'Quillon Backup";
std::string BackupKeptText(std::string_view backupFilePath, std::string_view keptPath);

// Shown at the end when the backup could not be refreshed from the events
// file, followed by the system's reason when there is one.
std::string BackupFailedText(std::string_view eventsFilePath, std::string_view backupFilePath,
                             std::string_view reason);
