#include "bad_record_report.h"

#include "notifier_state.h"

namespace {
constexpr char kErrorCaption[] = "Event 'Quillon Error";

std::string pendingMessage;
// While a report waits or is open, repeated checks do not stack more on it.
bool reportOpen = false;
}  // namespace

void ReportBadRecordLater(const std::string& readerMessage) {
    if (reportOpen || !pendingMessage.empty()) return;
    pendingMessage = readerMessage;
    PostMessageA(Notifier().HiddenWindow, kShowBadRecordMessage, 0, 0);
}

void ShowPendingBadRecord() {
    if (pendingMessage.empty()) return;
    const std::string message = std::move(pendingMessage);
    pendingMessage.clear();
    reportOpen = true;
    MessageBoxA(nullptr, message.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
    reportOpen = false;
}
