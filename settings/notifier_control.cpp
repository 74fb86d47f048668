#include "notifier_control.h"

#include <string>

#include "named_mutex.h"
#include "program_directory.h"
#include "shared_names.h"
#include "unique_handle.h"

namespace {
constexpr unsigned long kProbeTimeoutMs = 500;
// How long a started notifier may take to reach its message loop.
constexpr DWORD kStartedIdleWaitMs = 2000;
}  // namespace

HWND FindNotifierWindow() { return FindWindowA(kNotifierWindowClass, nullptr); }

bool IsNotifierRunning() {
    const NamedMutex probe(kNotifierRunningMutexName, false, kProbeTimeoutMs);
    return probe.AlreadyExisted();
}

bool StartNotifier() {
    if (IsNotifierRunning()) return true;

    const std::string path = ProgramDirectory() + kNotifierFileName;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    WaitForInputIdle(process.get(), kStartedIdleWaitMs);
    return true;
}
