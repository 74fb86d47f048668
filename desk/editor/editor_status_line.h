#pragma once
// The editor's one-line status line: plain messages, timed confirmations and
// the blinking error flash, in a colour that tells the state at a glance.

#include <windows.h>

#include <string>

#include "editor_state.h"

// Shows `text` without changing the status message.
void ShowStatus(EventsEditor& editor, const std::string& text);
// Shows `text` and makes it the status message.
void ShowStoredStatus(EventsEditor& editor, const std::string& text);

// Beeps and blinks `text` in red: shown three times with two short gaps, then
// left on show. It becomes the status message.
void FlashError(EventsEditor& editor, const std::string& text);

// Ends the error on show, when there is one, and names the current mode.
void ClearShownError(EventsEditor& editor);

// Shows `text` and, after three seconds, the status message again. After an
// update the end of the wait also ends the update's confirmation.
void ShowUpdatedFor3Seconds(EventsEditor& editor, const std::string& text);
void ShowDeletedFor3Seconds(EventsEditor& editor, const std::string& text);

// Handles the status line's timers; false for any other timer.
bool OnStatusTimer(EventsEditor& editor, UINT_PTR timerId);

// Paints the status line's colours into `dc` and returns its background
// brush; null for any other control.
HBRUSH StatusLineColours(const EventsEditor& editor, HWND control, HDC dc);
