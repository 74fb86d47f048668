#include "shutdown.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "atomic_file.h"
#include "event_file.h"
#include "file_attributes.h"
#include "file_system_path.h"
#include "notifier_control.h"
#include "settings_store.h"
#include "startup_texts.h"
#include "system_error_text.h"
#include "unique_handle.h"
#include "utf8_message_box.h"
#include "wide_text.h"

namespace {
// The whole file's bytes; nothing when it cannot be read to its end.
std::optional<std::string> ReadEventsFileForBackup(const std::string& path) {
    std::ifstream in(FileSystemPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Written as the events file is saved, so that a refresh that breaks off (a
// full disk, say) leaves the old backup whole instead of a cut-off one.
// Nothing when refreshed; otherwise the system's reason, empty when it gave
// none.
std::optional<std::string> WhyBackupNotRefreshed(const std::string& events,
                                                 const std::string& backup) {
    SetLastError(ERROR_SUCCESS);
    const std::optional<std::string> bytes = ReadEventsFileForBackup(events);
    if (!bytes) {
        const DWORD error = GetLastError();
        return error == ERROR_SUCCESS ? std::string() : SystemErrorText(error);
    }
    if (WriteFileAtomically(backup, *bytes)) return std::nullopt;
    return LastWriteFailureReason();
}

// Created only where nothing has the name, so that it can never replace
// events that arrived meanwhile. A failure leaves things as they were: the
// next start reports the file missing, as before.
void CreateEmptyEventsFile(const std::string& path) {
    const std::string header = std::string(kEventsFileHeader) + std::string(kLineEnd);
    bool whole = false;
    {
        const UniqueHandle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsValid()) return;
        DWORD written = 0;
        whole = WriteFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &written,
                          nullptr) &&
                written == header.size();
    }
    // Deleted once closed: the file is opened unshared, so it cannot go before.
    if (!whole) DeleteFileW(WideFromUtf8(path).c_str());
}

// Copies the backup to the first free name beside the events file and
// tells the user where; false when it could not be copied (still in use).
bool SetBackupAside(const std::string& events, const std::string& backup) {
    constexpr int kNamesTried = 20;
    for (int attempt = 1; attempt <= kNamesTried; ++attempt) {
        const std::string kept = KeptBackupPath(events, attempt);
        const std::wstring wideKept = WideFromUtf8(kept);
        if (CopyFileW(WideFromUtf8(backup).c_str(), wideKept.c_str(), TRUE)) {
            // The copy takes the backup's read-only, hidden attributes.
            SetFileAttributesW(wideKept.c_str(), kWritableFile);
            MessageBoxUtf8(nullptr, BackupKeptText(backup, kept), kBackupKeptCaption,
                           MB_OK | MB_ICONINFORMATION);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}
}  // namespace

void ProtectAndBackUp(const DeskState& desk) {
    const std::string& events = desk.EventsFilePath;
    const std::string& backup = desk.BackupFilePath;
    const int eventsAtEnd = desk.Database ? desk.Database->Count() : 0;
    const std::optional<std::uint64_t> writeTimeAtEnd = LastWriteTime(events);
    const bool saved = writeTimeAtEnd != desk.LoadedWriteTime;
    // A file that only says there are no events has nothing to back up.
    if (LeavesEmptyEventsFile(desk.FoundNeitherFile, writeTimeAtEnd.has_value(), eventsAtEnd)) {
        CreateEmptyEventsFile(events);
    }
    const std::wstring wideEvents = WideFromUtf8(events);
    const std::wstring wideBackup = WideFromUtf8(backup);
    SetFileAttributesW(wideEvents.c_str(), kProtectedEventsFile);
    // A backup that holds events the events file did not is refreshed only
    // once it is kept under another name; while it cannot be, it stays.
    const bool keepsBackup =
        desk.BackupHoldsOtherEvents &&
        !(RefreshesBackup(eventsAtEnd, saved, false) && SetBackupAside(events, backup));
    if (!RefreshesBackup(eventsAtEnd, saved, desk.BackupInUseAtStart || keepsBackup)) return;
    SetFileAttributesW(wideBackup.c_str(), kWritableFile);  // or it cannot be replaced
    const std::optional<std::string> whyNotRefreshed = WhyBackupNotRefreshed(events, backup);
    SetFileAttributesW(wideBackup.c_str(), kProtectedBackupFile);
    // With no events file yet there is nothing to back up, and nothing to say.
    if (whyNotRefreshed && GetFileAttributesW(wideEvents.c_str()) != INVALID_FILE_ATTRIBUTES) {
        MessageBoxUtf8(nullptr, BackupFailedText(events, backup, *whyNotRefreshed),
                       kBackupFailedCaption, MB_OK | MB_ICONWARNING);
    }
}

void StartNotifierUnlessKilled() {
    const RegistryKey settings = OpenSettingsKey();
    if (ReadSetting(settings, setting::kRunNotifier) != 0) StartNotifier();
}
