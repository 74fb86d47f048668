#pragma once
// Starts the notifier when the user logs on: its full path is written under
// the per-user Run key at every start, so a copy moved elsewhere takes over.

void RegisterAutostart();
