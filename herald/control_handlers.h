#pragma once
// The notifier's side of the main program's control messages.

#include <windows.h>

// Runs the handler when `message` is one of the registered control messages;
// false for every other message.
bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam);
