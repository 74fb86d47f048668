#pragma once
// What the main program says while it starts and ends, and what it does when
// the events file is missing at start-up.

#include <string>
#include <string_view>

inline constexpr char kNoMessagesCaption[] = "Event 'Quillon ERROR!";
inline constexpr char kNoMessagesText[] = "Can't communicate with notifier -- Exiting";

inline constexpr char kMissingFileCaption[] = "Event 'Quillon Error";

inline constexpr char kLockFailedCaption[] = "Error";
inline constexpr char kLockFailedText[] =
    "WFSO(fileAccessMutex) failed -- Exit Program?\r\n(It's dangerous to continue)";

// Shown over the events file reader's own message.
inline constexpr char kLoadFailedCaption[] = "Error--Exiting Program";

inline constexpr char kMenuFailedCaption[] = "Program Terminating";
inline constexpr char kMenuFailedText[] = "Unknown error creating main dialog";

enum class MissingFileRecovery {
    None,          // the events file can be read, or this is the first run
    FromBackup,    // the backup is copied over the missing events file
    WithNoEvents,  // neither file can be read: the program goes on empty
};

// On the first run no events file is expected yet, so nothing is missing.
MissingFileRecovery ChooseRecovery(bool firstRun, bool eventsFileReadable, bool backupReadable);

// The warning that goes before a recovery; empty for None.
std::string MissingFileWarning(MissingFileRecovery recovery, std::string_view eventsFilePath,
                               std::string_view backupFilePath);
