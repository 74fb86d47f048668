#include "shutdown.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "atomic_file.h"
#include "file_attributes.h"
#include "notifier_control.h"
#include "settings_store.h"
#include "startup_texts.h"

namespace {
// The whole file's bytes; nothing when it cannot be read to its end.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Written as the events file is saved, so that a refresh that breaks off (a
// full disk, say) leaves the old backup whole instead of a cut-off one.
bool RefreshBackup(const std::string& events, const std::string& backup) {
    const std::optional<std::string> bytes = ReadWholeFile(events);
    return bytes && WriteFileAtomically(backup, *bytes);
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
