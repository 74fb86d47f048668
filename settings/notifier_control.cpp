#include "notifier_control.h"

#include <string>

#include "named_mutex.h"
#include "program_launch.h"
#include "shared_names.h"

namespace {
constexpr unsigned long kProbeTimeoutMs = 500;
}  // namespace

HWND FindNotifierWindow() { return FindWindowA(kNotifierWindowClass, nullptr); }

bool IsNotifierRunning() {
    const NamedMutex probe(kNotifierRunningMutexName, false, kProbeTimeoutMs);
    return probe.AlreadyExisted();
}

bool StartNotifier() { return IsNotifierRunning() || StartProgramBesideThis(kNotifierFileName); }
