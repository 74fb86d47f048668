#pragma once
// What the tests share with the notifier spy: a test program copied into a
// program folder under the notifier's file name, which takes the notifier's
// place (its window class and running mutex) and writes down every message
// sent to it.

#include <windows.h>

// Each registered message the spy receives is appended to this file in its
// own folder as one line, "name wParam lParam" (both parameters as unsigned
// decimal numbers), before the send returns to the sender.
inline constexpr char kSpyRecordFile[] = "spy_messages.txt";

// Posted to the spy's window: it stops answering for lParam milliseconds,
// the way a notifier that hangs does.
inline constexpr UINT kSpyHangMessage = WM_APP + 1;
