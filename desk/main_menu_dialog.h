#pragma once
// The main menu: the program's front door, from which the user opens the
// events editor, the notification options, the event dump, the help page and
// the import and export of events, or leaves.

#include <windows.h>

#include "desk_state.h"

// Shows the main menu modally, without owner, until the user leaves it; the
// dialogs it opens work on `desk`. False when the dialog could not be
// created.
bool RunMainMenu(HINSTANCE instance, DeskState& desk);
