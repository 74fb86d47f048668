#pragma once
// Telling the user that a check could not read the events file (a bad
// record, most often). The message box opens from the notifier's message
// loop after the check has returned, so a main program waiting for a
// requested check is never held up by it.

#include <windows.h>

#include <string>

// Posted to the hidden window; its handler calls ShowPendingCheckFailure.
inline constexpr UINT kShowCheckFailureMessage = WM_APP + 1;

void ReportCheckFailureLater(const std::string& message);
void ShowPendingCheckFailure();
