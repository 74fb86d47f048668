#include "startup.h"

#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "event_file.h"
#include "events_file_bytes.h"
#include "file_attributes.h"
#include "file_system_path.h"
#include "notifier_control.h"
#include "program_paths.h"
#include "settings_store.h"
#include "startup_texts.h"
#include "system_libraries.h"
#include "utf8_message_box.h"
#include "welcome_dialog.h"
#include "wide_text.h"

namespace {
// Provides the welcome dialog's rich-edit control (class "RichEdit").
constexpr char kRichEditLibrary[] = "RICHED32.DLL";

bool CanOpenForReading(const std::string& path) {
    return std::ifstream(FileSystemPath(path)).good();
}

// Something has the name: a file, readable or not, or a folder.
bool IsThere(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RunFirstRunWelcome(HINSTANCE instance, RegistryKey& settings) {
    // Stored before anything shows: a first run interrupted from here on
    // still counts as done.
    WriteVersion(settings);
    MessageBeep(MB_ICONASTERISK);
    {
        const LoadedLibrary richEdit = LoadSystemLibrary(kRichEditLibrary);
        ShowWelcome(instance);
    }
    StartNotifier();
}

void ShowEndingError(const std::string& text) {
    MessageBoxUtf8(nullptr, text, kLoadFailedCaption, MB_OK | MB_ICONERROR);
}

// False when the backup could not be restored; the program must then end.
bool Recover(MissingFileRecovery recovery, const DeskState& desk) {
    if (recovery == MissingFileRecovery::None) return true;
    MessageBeep(MB_ICONEXCLAMATION);
    const std::string warning =
        MissingFileWarning(recovery, desk.EventsFilePath, desk.BackupFilePath);
    MessageBoxUtf8(nullptr, warning, kMissingFileCaption, MB_OK | MB_ICONWARNING);
    if (recovery == MissingFileRecovery::FromBackup &&
        !CopyFileW(WideFromUtf8(desk.BackupFilePath).c_str(),
                   WideFromUtf8(desk.EventsFilePath).c_str(), FALSE)) {
        ShowEndingError(RestoreFailedText(desk.EventsFilePath, desk.BackupFilePath));
        return false;
    }
    return true;
}
}  // namespace

void LocateEventsFile(DeskState& desk) {
    desk.EventsFilePath = EventsFilePathFromSettings();
    desk.BackupFilePath = BackupFilePathFor(desk.EventsFilePath);
}

bool WelcomeOrRecover(HINSTANCE instance, DeskState& desk) {
    RegistryKey settings = OpenSettingsKey();
    desk.FirstRun = !IsVersionStored(settings);
    const bool eventsFound = IsThere(desk.EventsFilePath);
    const bool backupFound = IsThere(desk.BackupFilePath);
    desk.FoundNeitherFile = !eventsFound && !backupFound;
    const bool backupReadable = !eventsFound && CanOpenForReading(desk.BackupFilePath);
    desk.BackupInUseAtStart = !eventsFound && backupFound && !backupReadable;
    if (desk.FirstRun) {
        RunFirstRunWelcome(instance, settings);
        return true;
    }
    return Recover(ChooseRecovery(desk.FirstRun, eventsFound, backupFound, backupReadable), desk);
}

void MakeEventsFileWritable(const DeskState& desk) {
    SetFileAttributesW(WideFromUtf8(desk.EventsFilePath).c_str(), kWritableFile);
}

bool UserEndsWithoutLock() {
    return MessageBoxA(nullptr, kLockFailedText, kLockFailedCaption, MB_YESNO) == IDYES;
}

bool LoadEvents(DeskState& desk, NamedMutex& fileLock) {
    // The reader takes a file it cannot open for one without events.
    if (IsThere(desk.EventsFilePath) && !CanOpenForReading(desk.EventsFilePath)) {
        fileLock.Release();
        ShowEndingError(UnreadableEventsFileText(desk.EventsFilePath));
        return false;
    }
    try {
        desk.LoadedWriteTime = LastWriteTime(desk.EventsFilePath);
        desk.Database = std::make_unique<EventDatabase>(desk.EventsFilePath);
        fileLock.Release();
        return true;
    } catch (const std::exception& error) {
        fileLock.Release();
        MessageBoxA(nullptr, error.what(), kLoadFailedCaption, MB_OK);
        return false;
    }
}

void NoteBackupHoldingOtherEvents(DeskState& desk) {
    if (desk.BackupInUseAtStart || !desk.Database || !IsThere(desk.BackupFilePath)) return;
    try {
        // The usual case, the backup as the last run left it, costs one read.
        const EventsFileBytes events(desk.EventsFilePath);
        const EventsFileBytes backup(desk.BackupFilePath);
        if (events.View() == backup.View()) return;
        desk.BackupHoldsOtherEvents =
            HoldsEventsNotLoaded(ReadEventsFile(desk.BackupFilePath), *desk.Database);
    } catch (const std::exception&) {
        // A backup that cannot be read as events may still hold the user's:
        // kept rather than replaced.
        desk.BackupHoldsOtherEvents = true;
    }
}
