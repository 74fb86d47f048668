#pragma once
// The notifier's side of the main program's control messages.

#include <windows.h>

struct NotifierState;

// Runs the handler when `message` is one of the registered control messages;
// false for every other message.
bool HandleControlMessage(NotifierState& notifier, UINT message, WPARAM wParam, LPARAM lParam);
