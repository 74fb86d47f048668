#pragma once
// The main program's last steps after the main menu has closed.

#include "desk_state.h"

// Leaves an events file holding only the header line after a run that found
// neither file and ends without events, makes the events file read-only and
// refreshes the hidden, read-only backup from it, unless the program ends
// with no events and saved none. Nothing to
// protect (no events file yet) is no failure; a backup that cannot be
// refreshed is kept as it was, and the user is told. Call it while the
// program's event database still exists.
void ProtectAndBackUp(const DeskState& desk);

// Starts the notifier unless the user killed it ("Run Notifier" 0) or one
// runs already.
void StartNotifierUnlessKilled();
