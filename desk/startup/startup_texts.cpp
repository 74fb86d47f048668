/*
 * Pure helpers for start-up and shutdown: they turn flags gathered from the file system into a
 * choice (how to recover a missing events file, whether to refresh or set aside the backup,
 * whether to leave an empty events file) and build the texts the message boxes show. No function
 * here touches a file; startup.cpp and shutdown.cpp call them with what they found and act on the
 * result.
 */
#include "startup_texts.h"

MissingFileRecovery ChooseRecovery(bool firstRun, bool eventsFileFound, bool backupFound,
                                   bool backupReadable) {
    // A found events file wins over every backup state, so an unreadable events file is never
    // replaced.
    if (firstRun || eventsFileFound) return MissingFileRecovery::None;
    // Readability is tested before presence: a backup that is there but cannot be opened falls
    // through to BackupInUse, not WithNoEvents.
    if (backupReadable) return MissingFileRecovery::FromBackup;
    return backupFound ? MissingFileRecovery::BackupInUse : MissingFileRecovery::WithNoEvents;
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
        case MissingFileRecovery::BackupInUse:
            return "Database missing!\r\nCould not find the events file (" +
                   std::string(eventsFilePath) + ")\r\nThe backup (" + std::string(backupFilePath) +
                   ") is there but could not be read: it is in use by another program.\r\n"
                   "Continuing with no events. The backup is kept as it was: to get its events "
                   "back, leave without saving an event, close the other program and start "
                   "again.";
    }
    // Reached only for a value none of the cases names, so every path still returns a string.
    return {};
}

bool RefreshesBackup(int eventsAtEnd, bool eventsFileSavedInThisRun, bool backupInUseAtStart) {
    // Examples: 0 events and no save gives false; 0 events after a save gives true; 5 events gives
    // true; any backup in use at start gives false.
    return !backupInUseAtStart && (eventsAtEnd > 0 || eventsFileSavedInThisRun);
}

bool HoldsEventsNotLoaded(const std::vector<Event>& backupEvents, const EventDatabase& loaded) {
    for (const Event& event : backupEvents) {
        // A negative index counts as not loaded; one such event settles it, and an empty backup
        // list gives false.
        if (loaded.IndexOf(event, false) < 0) return true;
    }
    return false;
}

std::string KeptBackupPath(std::string_view eventsFilePath, int attempt) {
    const std::size_t folderEnd = eventsFilePath.find_last_of("\\/");
    const std::size_t nameStart = folderEnd == std::string_view::npos ? 0 : folderEnd + 1;
    // A dot at or before the name's start (one in a folder name, or a leading dot) is no
    // extension, so the suffix goes at the very end.
    std::size_t dot = eventsFilePath.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart) dot = eventsFilePath.size();
    // "C:\data\events.csv" with attempt 2 becomes "C:\data\events (earlier backup 2).csv"; with
    // "C:\my.dir\events" it becomes "C:\my.dir\events (earlier backup)".
    std::string kept(eventsFilePath.substr(0, dot));
    kept += " (earlier backup";
    // The first name carries no number.
    if (attempt > 1) {
        kept += ' ';
        kept += std::to_string(attempt);
    }
    kept += ')';
    kept += eventsFilePath.substr(dot);
    return kept;
}

std::string BackupKeptText(std::string_view backupFilePath, std::string_view keptPath) {
    return "The backup\r\n" + std::string(backupFilePath) +
           "\r\nheld events that are not in your events file. Before the backup was "
           "refreshed, they were kept in\r\n" +
           std::string(keptPath) +
           "\r\nTo bring them back, choose \"Import Events From Another Events File...\" "
           "under \"Import / Export...\" in the main menu.";
}

bool LeavesEmptyEventsFile(bool foundNeitherFile, bool eventsFileThereAtEnd, int eventsAtEnd) {
    // All three must hold: a file there at the end, or any event left, leaves things as they are.
    return foundNeitherFile && !eventsFileThereAtEnd && eventsAtEnd == 0;
}

std::string RestoreFailedText(std::string_view eventsFilePath, std::string_view backupFilePath) {
    return "Could not restore the events file\r\n" + std::string(eventsFilePath) +
           "\r\nfrom the backup\r\n" + std::string(backupFilePath) +
           "\r\nThe backup is kept as it was. Please try again later.";
}

std::string UnreadableEventsFileText(std::string_view eventsFilePath) {
    return "Could not read the events file\r\n" + std::string(eventsFilePath) +
           "\r\nIt may be in use by another program.\r\nThe file is kept as it was. Please try "
           "again later.";
}

std::string BackupFailedText(std::string_view eventsFilePath, std::string_view backupFilePath,
                             std::string_view reason) {
    std::string text = "Could not refresh the backup\r\n" + std::string(backupFilePath) +
                       "\r\nfrom the events file\r\n" + std::string(eventsFilePath) +
                       "\r\nThe events file is kept as it was; the backup may be out of date.";
    // An empty reason, when the system gave none, adds no extra line.
    if (!reason.empty()) {
        text += "\r\n";
        text += reason;
    }
    return text;
}
