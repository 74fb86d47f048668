#pragma once
// The welcome shown once, on the first run, before the main menu: it greets
// the user by log-on name and explains that the notifier runs on its own.
// The rich-edit library RICHED32.DLL must be loaded while it shows.

#include <windows.h>

// Shows the welcome modally, without owner, until the user presses OK.
void ShowWelcome(HINSTANCE instance);
