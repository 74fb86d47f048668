#pragma once
// Moving the focus inside a dialog.

#include <windows.h>

// Through the dialog manager rather than SetFocus, so that the default
// button follows the focus; it works on a hidden control too.
void FocusControl(HWND dialog, HWND control);

// Selects all of an edit field's text, so that what the user types next
// replaces it.
void SelectAllText(HWND field);

// Both: the field gets the focus with its whole text selected.
void FocusAndSelectAll(HWND dialog, HWND field);
