#include "notifier_control.h"

#include <string>

#include "named_mutex.h"
#include "program_launch.h"
#include "shared_names.h"

namespace {
constexpr unsigned long kProbeTimeoutMs = 500;
}  // namespace

HWND FindNotifierWindow() { return FindWindowA(kNotifierWindowClass, nullptr); }

bool SendNotifierMessage(HWND notifier, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!notifier) return false;
    // A message that times out is still handled later, in the order sent.
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(notifier, message, wParam, lParam, SMTO_ABORTIFHUNG,
                               kNotifierAnswerTimeoutMs, &ignored) != 0;
}

bool IsNotifierRunning() {
    const NamedMutex probe(kNotifierRunningMutexName, false, kProbeTimeoutMs);
    return probe.AlreadyExisted();
}

bool StartNotifier() { return IsNotifierRunning() || StartProgramBesideThis(kNotifierFileName); }
