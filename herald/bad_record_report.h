#pragma once
// Telling the user that the events file holds a bad record. The message box
// opens from the notifier's message loop after the check has returned, so a
// main program waiting for a requested check is never held up by it.

#include <windows.h>

#include <string>

// Posted to the hidden window; its handler calls ShowPendingBadRecord.
inline constexpr UINT kShowBadRecordMessage = WM_APP + 1;

void ReportBadRecordLater(const std::string& readerMessage);
void ShowPendingBadRecord();
