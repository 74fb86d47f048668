#pragma once
// How the main program finds, probes and starts the notifier.

#include <windows.h>

// The notifier's hidden window, found by its class alone; null when no
// notifier runs (a message sent to null simply goes nowhere).
HWND FindNotifierWindow();

// Whether a notifier runs: it holds its named mutex for as long as it runs.
bool IsNotifierRunning();

// Starts the notifier from this program's folder unless one runs. True when
// one was running or has been started; false when it could not be started.
bool StartNotifier();
