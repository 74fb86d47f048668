/*
 * Sets up the program's start around one DeskState. LocateEventsFile fills in the events and
 * backup paths that WelcomeOrRecover then reads. On a first run, meaning no version is stored,
 * WelcomeOrRecover shows the welcome and starts the notifier. On later runs it checks that the
 * events file can be opened, and ChooseRecovery decides whether to warn and copy the backup over
 * it. LoadEvents builds the database, shows any thrown error in a message box and returns false.
 */
#include "startup.h"

#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "file_attributes.h"
#include "loaded_library.h"
#include "notifier_control.h"
#include "program_paths.h"
#include "settings_store.h"
#include "startup_texts.h"
#include "welcome_dialog.h"

namespace {
// Provides the welcome dialog's rich-edit control (class "RichEdit").
constexpr char kRichEditLibrary[] = "RICHED32.DLL";

bool CanOpenForReading(const std::string& path) { return std::ifstream(path).good(); }

void RunFirstRunWelcome(HINSTANCE instance, RegistryKey& settings) {
    // Stored before anything shows: a first run interrupted from here on
    // still counts as done.
    WriteVersion(settings);
    MessageBeep(MB_ICONASTERISK);
    {
        // The braces end richEdit's lifetime as soon as ShowWelcome returns, before the notifier
        // is started.
        const LoadedLibrary richEdit(kRichEditLibrary);
        ShowWelcome(instance);
    }
    StartNotifier();
}

void Recover(MissingFileRecovery recovery, const DeskState& desk) {
    if (recovery == MissingFileRecovery::None) return;
    MessageBeep(MB_ICONEXCLAMATION);
    const std::string warning =
        MissingFileWarning(recovery, desk.EventsFilePath, desk.BackupFilePath);
    MessageBoxA(nullptr, warning.c_str(), kMissingFileCaption, MB_OK | MB_ICONWARNING);
    if (recovery == MissingFileRecovery::FromBackup) {
        // FALSE lets the copy replace an events file that exists but could not be opened.
        CopyFileA(desk.BackupFilePath.c_str(), desk.EventsFilePath.c_str(), FALSE);
    }
}
}  // namespace

void LocateEventsFile(DeskState& desk) {
    desk.EventsFilePath = EventsFilePathFromSettings();
    desk.BackupFilePath = BackupFilePathFor(desk.EventsFilePath);
}

void WelcomeOrRecover(HINSTANCE instance, DeskState& desk) {
    RegistryKey settings = OpenSettingsKey();
    desk.FirstRun = !IsVersionStored(settings);
    if (desk.FirstRun) {
        RunFirstRunWelcome(instance, settings);
        return;
    }
    const bool eventsReadable = CanOpenForReading(desk.EventsFilePath);
    // The backup is only tried when the events file cannot be read; otherwise it stays false
    // without being opened.
    const bool backupReadable = !eventsReadable && CanOpenForReading(desk.BackupFilePath);
    Recover(ChooseRecovery(desk.FirstRun, eventsReadable, backupReadable), desk);
}

void MakeEventsFileWritable(const DeskState& desk) {
    SetFileAttributesA(desk.EventsFilePath.c_str(), kWritableFile);
}

bool UserEndsWithoutLock() {
    return MessageBoxA(nullptr, kLockFailedText, kLockFailedCaption, MB_YESNO) == IDYES;
}

bool LoadEvents(DeskState& desk) {
    try {
        // A failed load leaves desk.Database as it was, since make_unique throws before the
        // assignment.
        desk.Database = std::make_unique<EventDatabase>(desk.EventsFilePath);
        return true;
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), kLoadFailedCaption, MB_OK);
        return false;
    }
}
