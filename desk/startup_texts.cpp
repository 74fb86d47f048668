/*
 * Decides, from what can be read at start-up, how a missing events file is recovered, and builds
 * the warning shown before that recovery.
 */
#include "startup_texts.h"

MissingFileRecovery ChooseRecovery(bool firstRun, bool eventsFileReadable, bool backupReadable) {
    // A first run wins over everything else: a readable backup is not looked at then. Example: not
    // first run, events file unreadable, backup readable gives FromBackup.
    if (firstRun || eventsFileReadable) return MissingFileRecovery::None;
    return backupReadable ? MissingFileRecovery::FromBackup : MissingFileRecovery::WithNoEvents;
}

std::string MissingFileWarning(MissingFileRecovery recovery, std::string_view eventsFilePath,
                               std::string_view backupFilePath) {
    switch (recovery) {
        case MissingFileRecovery::None:
            return {};
        case MissingFileRecovery::FromBackup:
            return "Database missing!\r\nCould not find the events file\r\n"
                   "Continuing with backup file...";
        case MissingFileRecovery::WithNoEvents:
            return "Database missing!\r\nCould not find the events file (" +
                   std::string(eventsFilePath) + ")\r\nor the backup (" +
                   std::string(backupFilePath) + ")\r\nContinuing with no events...";
    }
    // Reached only with a value outside the enumeration, such as one cast from an integer.
    return {};
}
