#pragma once
// Filling in a dialog of another process as a user does: typing replaces an
// edit field's text (the field tells its dialog, as typing does), and picking
// an item of a drop-down box sends the dialog what a mouse pick sends.

#include <windows.h>

#include <string>
#include <vector>

// Replaces the text of the edit field (or of a combo box's edit field).
void TypeInto(HWND dialog, int controlId, const std::string& text);

// Picks the item at `index` of a drop-down box and closes its list.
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
