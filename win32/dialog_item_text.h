#pragma once
// The text a dialog's control holds (an edit field, a button's label),
// whatever its length.

#include <windows.h>

#include <string>

std::string DialogItemText(HWND dialog, int controlId);
