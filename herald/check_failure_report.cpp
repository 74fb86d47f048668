#include "check_failure_report.h"

#include <windows.h>

#include "hidden_window_messages.h"
#include "notifier_state.h"

namespace {
constexpr char kErrorCaption[] = "Event 'Quillon Error";

std::string pendingMessage;
// While a report waits or is open, repeated checks do not stack more on it.
bool reportOpen = false;
}  // namespace

void ReportCheckFailureLater(const std::string& message) {
    if (reportOpen || !pendingMessage.empty()) return;
    pendingMessage = message;
    PostMessageA(Notifier().HiddenWindow, kShowCheckFailureMessage, 0, 0);
}

void ShowPendingCheckFailure() {
    if (pendingMessage.empty()) return;
    const std::string message = std::move(pendingMessage);
    pendingMessage.clear();
    reportOpen = true;
    MessageBoxA(nullptr, message.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
    reportOpen = false;
}
