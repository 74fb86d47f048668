#include "notifier_control.h"

#include "program_launch.h"
#include "shared_names.h"
#include "unique_handle.h"

HWND FindNotifierWindow() { return FindWindowA(kNotifierWindowClass, nullptr); }

bool SendNotifierMessage(HWND notifier, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!notifier) return false;
    // A message that times out is still handled later, in the order sent.
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(notifier, message, wParam, lParam, SMTO_ABORTIFHUNG,
                               kNotifierAnswerTimeoutMs, &ignored) != 0;
}

bool IsNotifierRunning() {
    // Only ever open the notifier's mutex, never create it: a look that
    // created the name, however briefly, would make a notifier starting at
    // that moment believe another one runs, and quit without a word.
    const UniqueHandle running(OpenMutexA(SYNCHRONIZE, FALSE, kNotifierRunningMutexName));
    // A mutex this user may not open still exists, so a notifier holds it.
    return running.IsValid() || GetLastError() == ERROR_ACCESS_DENIED;
}

bool WaitUntilNotifierStarted(unsigned long timeoutMs) {
    constexpr DWORD kPollMs = 20;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        const UniqueHandle mutex(
            OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kNotifierRunningMutexName));
        if (mutex.IsValid()) {
            const DWORD waited =
                WaitForSingleObject(mutex.get(), elapsed < timeoutMs ? timeoutMs - elapsed : 0);
            if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return false;
            ReleaseMutex(mutex.get());
            return true;
        }
        // Not there yet: the new notifier has not reached its first line.
        if (elapsed >= timeoutMs) return false;
        Sleep(kPollMs);
    }
}

bool StartNotifier() { return IsNotifierRunning() || StartProgramBesideThis(kNotifierFileName); }
