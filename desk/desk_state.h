#pragma once
// What the main program knows from start-up to exit, shared by its dialogs:
// created in WinMain and handed to each part that works on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor_state.h"
#include "event_database.h"

struct DeskState {
    std::string EventsFilePath;
    std::string BackupFilePath;  // EventsFilePath followed by ".bak"
    // The program's one event database: loaded at start-up, before the main
    // menu opens, and dropped when it has closed. Every change is saved when
    // it is made, so dropping it writes nothing.
    std::unique_ptr<EventDatabase> Database;
    // True when this run is the first ("Version" was missing and the
    // welcome was shown).
    bool FirstRun = false;
    // True when, at start-up, there was neither an events file nor a backup.
    bool FoundNeitherFile = false;
    // True when, at start-up, the events file was missing and the backup was
    // there but could not be read: it is left as it is.
    bool BackupInUseAtStart = false;
    // True when, at start-up, the backup held events that the events file
    // did not: it is set aside before it is refreshed.
    bool BackupHoldsOtherEvents = false;
    // What the events editor goes on from at its next opening.
    EditorMemory Editor;
    // Where the import and export's Open and Save dialogs last chose a file,
    // so that the next one starts there; empty until then.
    std::wstring FileDialogFolder;
    // When the events file had last been written as it was loaded; nothing
    // when there was none. A different time at the end means it was saved.
    std::optional<std::uint64_t> LoadedWriteTime;
};
