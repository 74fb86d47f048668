#pragma once
// How the events editor's list looks in whatever font and visual style the
// system gives it: an inner margin before its text, room for the longest
// month name before the day, and the label under it kept off its border.

#include <windows.h>

#include "editor_list_layout.h"

// The date column's texts measured in the list's own font (the dialog's),
// and the width its rows have beside a vertical scroll bar; zero where they
// could not be measured.
DateColumnWidths MeasureDateColumn(HWND list);

// The list keeps a margin between its left border and its text, whatever
// draws its border. Called once, when the dialog opens.
void GiveListInnerMargin(HWND list);

// Moves the label under the list below the list's bottom edge where the
// two overlap (the list takes whole rows only, so its edge lands where it
// may). Called once the list has its size.
void KeepLabelOffList(HWND list, HWND label);
