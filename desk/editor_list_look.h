#pragma once
// How the events editor's list looks in whatever font and visual style the
// system gives it: an inner margin before its text, room for the longest
// month name before the day, and the label under it kept off its border.

#include <windows.h>

// Widths in pixels of the list's own font (the dialog's); zero where they
// could not be measured.
struct ListFontWidths {
    int AverageChar = 0;  // as the list converts its tab stops with
    int WidestMonth = 0;  // "January" .. "December"
};
ListFontWidths MeasureListFont(HWND list);

// The list keeps a margin between its left border and its text, whatever
// draws its border. Called once, when the dialog opens.
void GiveListInnerMargin(HWND list);

// Moves the label under the list below the list's bottom edge where the
// two overlap (the list takes whole rows only, so its edge lands where it
// may). Called once the list has its size.
void KeepLabelOffList(HWND list, HWND label);
