#pragma once
// What the events editor remembers. It lives as long as the main program, so
// the description list, the status message and the flags outlast the dialog;
// opening the dialog sets again only what its opening steps set.

#include <windows.h>

#include <string>

#include "event_descriptions.h"

// The event being edited: its row and the order the list was in when the
// user double-clicked it. Sorting meanwhile does not move it.
struct EditedPosition {
    int Row = -1;
    bool ByName = false;
};

struct EditorState {
    HWND Dialog = nullptr;  // while the dialog is open
    bool SortByName = false;
    bool EntryAreaShown = false;
    bool EditMode = false;
    EditedPosition Edited;
    // The text the status line returns to after a flash or a timed message.
    std::string StatusMessage;
    bool ErrorShown = false;
    // An update is running, or its confirmation is still on show.
    bool Updating = false;
    // Set once the year hint was shown; nothing clears it.
    bool YearHintShown = false;
    // Blank phases of the error flash on show (0..2).
    int BlinkCount = 0;
    DescriptionSet Descriptions;
};

EditorState& Editor();
