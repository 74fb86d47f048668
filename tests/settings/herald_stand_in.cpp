// Stands in for the notifier where the tests start it: copied into a test's
// program folder under the notifier's file name, it holds the
// notifier-running mutex the way the notifier does and notes each start.
#include <windows.h>

#include <fstream>

#include "file_system_path.h"
#include "named_mutex.h"
#include "program_directory.h"
#include "shared_names.h"
#include "stand_in_notifier.h"
#include "unique_handle.h"

namespace {
void NoteThisStart() {
    std::ofstream starts(FileSystemPath(ProgramDirectory() + kStandInStartsFile), std::ios::app);
    starts << GetCurrentProcessId() << '\n';
}

// The starter waits until this process is idle for input, which a process
// becomes when it first looks at an empty message queue.
void BecomeIdleForInput() {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Owned from the start, as the notifier owns it until its window exists.
    NamedMutex instance(kNotifierRunningMutexName, true, 500);
    NoteThisStart();
    BecomeIdleForInput();
    if (instance.AlreadyExisted()) return 0;  // another notifier runs
    instance.Release();

    const UniqueHandle stop(CreateEventA(nullptr, TRUE, FALSE, kStandInStopEventName));
    WaitForSingleObject(stop.get(), kStandInLongestRunMs);
    return 0;
}
