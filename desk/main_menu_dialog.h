#pragma once
// The main menu: the program's front door, from which the user opens the
// events editor, the notification options, the event dump and the help page,
// or leaves.

#include <windows.h>

// Shows the main menu modally, without owner, until the user leaves it.
// False when the dialog could not be created.
bool RunMainMenu(HINSTANCE instance);
