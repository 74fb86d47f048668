#pragma once
// Telling the user that a check could not read the events file (a bad
// record, most often). The message box opens from the notifier's message
// loop after the check has returned, so a main program waiting for a
// requested check is never held up by it.

#include <windows.h>

#include <string>

class CheckFailureReport {
public:
    // Keeps the message and posts kShowCheckFailureMessage to the hidden
    // window, whose handler calls ShowPending.
    void ReportLater(HWND hiddenWindow, const std::string& message);
    void ShowPending();

private:
    std::string pending_;
    // While a report waits or is open, repeated checks do not stack more on it.
    bool open_ = false;
};
