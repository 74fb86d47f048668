/*
 * Holds one failure message until the hidden window's handler shows it in an error box; reports
 * made while one waits or is showing are dropped.
 */
#include "check_failure_report.h"

#include <utility>

#include "hidden_window_messages.h"

namespace {
constexpr char kErrorCaption[] = "Event 'Quillon Error";
}  // namespace

void CheckFailureReport::ReportLater(HWND hiddenWindow, const std::string& message) {
    if (open_ || !pending_.empty()) return;
    pending_ = message;
    PostMessageA(hiddenWindow, kShowCheckFailureMessage, 0, 0);
}

void CheckFailureReport::ShowPending() {
    if (pending_.empty()) return;
    const std::string message = std::move(pending_);
    // A moved-from string need not be empty, so clearing it keeps ReportLater's emptiness test
    // exact.
    pending_.clear();
    open_ = true;
    MessageBoxA(nullptr, message.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
    open_ = false;
}
