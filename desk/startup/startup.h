#pragma once
// The main program's start-up, step by step, up to the main menu.

#include <windows.h>

#include "desk_state.h"
#include "named_mutex.h"

// The events file's and the backup's paths, from the settings.
void LocateEventsFile(DeskState& desk);

// On the first run: the welcome, then the notifier. On later runs: a missing
// events file is recovered from the backup, or the program goes on empty;
// either way the user is warned. False when the backup could not be copied
// over the missing file: that is shown, and the program must end without
// touching the backup.
bool WelcomeOrRecover(HINSTANCE instance, DeskState& desk);

// Makes the events file writable while the program runs. A copy restored
// from the backup arrives read-only and hidden.
void MakeEventsFileWritable(const DeskState& desk);

// Asks whether to end when the events file's lock could not be taken; true
// when the user chooses to end.
bool UserEndsWithoutLock();

// Loads the events. A file the reader refuses, or one that is there but
// cannot be opened, is shown with a message and false is returned: the
// program then ends without touching the events file or the backup.
// `fileLock`, held for the read, is released before any message: the
// notifier and other copies wait for it while the message waits for the user.
bool LoadEvents(DeskState& desk, NamedMutex& fileLock);

// Notes, with the events loaded, whether the backup holds events that the
// events file does not (it began anew while the backup was in use, or was
// replaced): such a backup is set aside before the end refreshes it.
void NoteBackupHoldingOtherEvents(DeskState& desk);
