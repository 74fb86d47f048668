#pragma once
// Telling the user that a check could not read the events file (a bad
// record, most often). The message box opens from the notifier's message
// loop after the check has returned, so a main program waiting for a
// requested check is never held up by it.

#include <string>

// Keeps the message and posts kShowCheckFailureMessage to the hidden window,
// whose handler calls ShowPendingCheckFailure.
void ReportCheckFailureLater(const std::string& message);
void ShowPendingCheckFailure();
