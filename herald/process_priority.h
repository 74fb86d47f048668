#pragma once
// The notifier's two modes: busy while it checks, shows an alert or starts
// the main program; idle, with its working set trimmed, while it waits.

void EnterBusyMode();
void EnterIdleMode();
