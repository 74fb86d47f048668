#include "shutdown.h"

#include <string>

#include "atomic_file.h"
#include "file_attributes.h"
#include "notifier_control.h"
#include "settings_store.h"
#include "startup_texts.h"

namespace {
// The copy is made beside the backup and then takes its place in one step,
// so that a copy that breaks off (a full disk, say) leaves the old backup
// whole instead of a cut-off one.
bool RefreshBackup(const std::string& events, const std::string& backup) {
    const std::string temporary = TemporaryPathFor(backup);
    SetFileAttributesA(temporary.c_str(), kWritableFile);  // one left over from a crash
    const bool replaced = CopyFileA(events.c_str(), temporary.c_str(), FALSE) &&
                          SetFileAttributesA(temporary.c_str(), kWritableFile) &&
                          MoveFileExA(temporary.c_str(), backup.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) DeleteFileA(temporary.c_str());
    return replaced;
}
}  // namespace

void ProtectAndBackUp(const DeskState& desk) {
    const std::string& events = desk.EventsFilePath;
    const std::string& backup = desk.BackupFilePath;
    SetFileAttributesA(events.c_str(), kProtectedEventsFile);
    const int eventsAtEnd = desk.Database ? desk.Database->Count() : 0;
    const bool saved = LastWriteTime(events) != desk.LoadedWriteTime;
    if (!RefreshesBackup(eventsAtEnd, saved)) return;
    SetFileAttributesA(backup.c_str(), kWritableFile);  // or it cannot be replaced
    const bool refreshed = RefreshBackup(events, backup);
    SetFileAttributesA(backup.c_str(), kProtectedBackupFile);
    // With no events file yet there is nothing to back up, and nothing to say.
    if (!refreshed && GetFileAttributesA(events.c_str()) != INVALID_FILE_ATTRIBUTES) {
        MessageBoxA(nullptr, BackupFailedText(events, backup).c_str(), kBackupFailedCaption,
                    MB_OK | MB_ICONWARNING);
    }
}

void StartNotifierUnlessKilled() {
    const RegistryKey settings = OpenSettingsKey();
    if (ReadSetting(settings, setting::kRunNotifier) != 0) StartNotifier();
}
