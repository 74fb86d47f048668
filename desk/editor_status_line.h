#pragma once
// The editor's one-line status line: plain messages, timed confirmations and
// the blinking error flash, in a colour that tells the state at a glance.

#include <windows.h>

#include <string>

// Shows `text` without changing the status message.
void ShowStatus(const std::string& text);
// Shows `text` and makes it the status message.
void ShowStoredStatus(const std::string& text);
// Shows the status message again.
void ShowStatusMessage();

// Beeps and blinks `text` in red: shown three times with two short gaps, then
// left on show. It becomes the status message.
void FlashError(const std::string& text);

// Ends the error on show, when there is one, and names the current mode.
void ClearShownError();

// Shows `text` and, after three seconds, the status message again. After an
// update the end of the wait also ends the update's confirmation.
void ShowUpdatedFor3Seconds(const std::string& text);
void ShowDeletedFor3Seconds(const std::string& text);

// Handles the status line's timers; false for any other timer.
bool OnStatusTimer(UINT_PTR timerId);

// Paints the status line's colours into `dc` and returns its background
// brush; null for any other control.
HBRUSH StatusLineColours(HWND control, HDC dc);
