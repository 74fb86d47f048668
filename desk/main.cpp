// quillon_desk: the main program. It loads the events file, shows the main
// menu from which the user edits events and options, and on the way out
// protects the events file, refreshes its backup and starts the notifier.

#include <windows.h>

#include <memory>

#include "common_controls.h"
#include "control_messages.h"
#include "desk_state.h"
#include "file_access_lock.h"
#include "main_menu_dialog.h"
#include "named_mutex.h"
#include "shared_names.h"
#include "shutdown.h"
#include "startup.h"
#include "startup_texts.h"
#include "system_libraries.h"
#include "writable_folder_check.h"

namespace {
// The single-instance mutex is only created, never waited for.
constexpr unsigned long kNoWait = 0;

void RunMainMenuOrSayWhy(HINSTANCE instance, DeskState& desk) {
    if (!RunMainMenu(instance, desk))
        MessageBoxA(nullptr, kMenuFailedText, kMenuFailedCaption, MB_OK);
}
}  // namespace

// Every way out returns 0.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SearchSystemFolderOnlyForLibraries();
    const LoadedLibrary commonControls = InitialiseCommonControls();
    // The program's state, from here to the end, handed to what needs it.
    DeskState desk;
    LocateEventsFile(desk);

    // Exists while this copy runs; a second copy finds it and leaves silently.
    auto instanceMutex = std::make_unique<NamedMutex>(kDeskRunningMutexName, false, kNoWait);
    if (instanceMutex->AlreadyExisted()) return 0;
    if (!ControlMessagesOk()) {
        MessageBoxA(nullptr, kNoMessagesText, kNoMessagesCaption, MB_OK);
        return 0;
    }
    WarnWhenFolderUnwritable(desk);
    if (!WelcomeOrRecover(instance, desk)) return 0;
    MakeEventsFileWritable(desk);

    // Held only while the events are read; the editor takes it for each
    // write, and the object lives on, holding nothing, until the end.
    NamedMutex fileLock(kFileAccessMutexName, false, kFileAccessTimeoutMs);
    if (!fileLock.Acquire() && UserEndsWithoutLock()) return 0;
    if (!LoadEvents(desk, fileLock)) return 0;
    NoteBackupHoldingOtherEvents(desk);

    RunMainMenuOrSayWhy(instance, desk);

    ProtectAndBackUp(desk);
    desk.Database.reset();
    instanceMutex.reset();  // from here a new copy may start
    StartNotifierUnlessKilled();
    return 0;
}
