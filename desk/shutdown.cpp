#include "shutdown.h"

#include "file_attributes.h"
#include "notifier_control.h"
#include "settings_store.h"

void ProtectAndBackUp(const DeskState& desk) {
    const char* const events = desk.EventsFilePath.c_str();
    const char* const backup = desk.BackupFilePath.c_str();
    SetFileAttributesA(events, kProtectedEventsFile);
    SetFileAttributesA(backup, kWritableFile);  // or it cannot be overwritten
    CopyFileA(events, backup, FALSE);
    SetFileAttributesA(backup, kProtectedBackupFile);
}

void StartNotifierUnlessKilled() {
    const RegistryKey settings = OpenSettingsKey();
    if (ReadSetting(settings, setting::kRunNotifier) != 0) StartNotifier();
}
