#pragma once
// Filling in a dialog of another process as a user does: typing goes key by
// key (one WM_CHAR per character, so the dialog sees every text on the way),
// Tab moves the focus through the dialog's own keyboard handling, and an item
// of a drop-down list is picked with its keys.

#include <windows.h>

#include <string>
#include <vector>

// Replaces the text of the edit field (or of a combo box's edit field) as a
// user does: selects all of it, then types the text key by key (Backspace
// when it is to be emptied). A line break, which no key puts into a one-line
// field, arrives with the whole text at once.
void TypeInto(HWND dialog, int controlId, const std::string& text);

// Sets the whole text at once, as no user does; only for tests about
// something else than typing.
void SetWholeText(HWND dialog, int controlId, const std::string& text);

// The control of the dialog's thread that has the keyboard focus; null when
// none has.
HWND FocusedControl(HWND dialog);

// Presses Tab where the focus is, and waits until the focus has moved.
bool PressTab(HWND dialog);

// Types the text key by key into the control that has the focus, where its
// caret or selection is.
void TypeAtFocus(HWND dialog, const std::string& text);

// Picks the item at `index` of a drop-down list with the keyboard, as a user
// does: the list drops down, the user walks to the item and presses Enter.
void PickItem(HWND dialog, int comboId, int index);

// The items a combo box offers, and the index of the chosen one (-1: none).
std::vector<std::string> ComboItems(HWND dialog, int comboId);
int ChosenItem(HWND dialog, int comboId);

// The chosen row of a list box, or -1.
int ChosenRow(HWND dialog, int listId);
// Picks a row of a list box, as a single click does.
void PickRow(HWND dialog, int listId, int row);
// Double-clicks the row, as a user opening it does.
void DoubleClickRow(HWND dialog, int listId, int row);

// Presses a button and waits until the dialog has dealt with it; only for
// buttons that open no box waiting for an answer.
void ClickAndWait(HWND dialog, int buttonId);
