#pragma once
// How the main program finds, probes and starts the notifier.

#include <windows.h>

// The notifier's hidden window, found by its class alone; null when no
// notifier runs (a message sent to null simply goes nowhere).
HWND FindNotifierWindow();

// How long the main program waits for the notifier to handle one message:
// long enough for a whole requested check (the file-access lock's wait,
// reading a large events file, opening the alert, or a message box the check
// shows about a bad record while the user reads it).
inline constexpr UINT kNotifierAnswerTimeoutMs = 30000;

// Sends one control message and waits until the notifier has handled it, so
// that the notifier has taken each value, and a requested check has run,
// before the main program goes on; but never for longer than
// kNotifierAnswerTimeoutMs, and not at all when the notifier has stopped
// answering (SMTO_ABORTIFHUNG): a hung notifier cannot freeze the main
// program. Nothing is sent to a null window. True when the notifier answered.
bool SendNotifierMessage(HWND notifier, UINT message, WPARAM wParam, LPARAM lParam);

// Whether a notifier runs: it holds its named mutex for as long as it runs.
bool IsNotifierRunning();

// Waits up to `timeoutMs` for a notifier just started to have made its
// window (it gives up its first hold of its mutex then). True when it has.
// Like IsNotifierRunning it only ever opens the mutex.
bool WaitUntilNotifierStarted(unsigned long timeoutMs);

// Starts the notifier from this program's folder unless one runs. True when
// one was running or has been started; false when it could not be started.
bool StartNotifier();
