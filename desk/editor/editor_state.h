#pragma once
// What the events editor knows. Most of it belongs to one opening and is
// owned by the dialog window; what outlasts the dialog is EditorMemory,
// owned by the main program and handed to each opening.

#include <windows.h>

#include <string>

#include "event_database.h"
#include "event_descriptions.h"

// Kept from one opening of the editor to the next, as long as the main
// program runs.
struct EditorMemory {
    bool SortByName = false;  // read again from the settings at each opening
    // The text the status line returns to after a flash or a timed message.
    std::string StatusMessage;
    // Set once the year hint was shown; nothing clears it.
    bool YearHintShown = false;
    DescriptionSet Descriptions;
};

// The event being edited: its row and the order the list was in when the
// user double-clicked it. Sorting meanwhile does not move it.
struct EditedPosition {
    int Row = -1;
    bool ByName = false;
};

// One opening of the editor, owned by its window from WM_INITDIALOG to
// WM_NCDESTROY.
struct EventsEditor {
    EventsEditor(HWND dialog, EventDatabase& events, EditorMemory& memory, bool firstRun)
        : Dialog(dialog), Events(events), Memory(memory), FirstRun(firstRun) {}
    EventsEditor(const EventsEditor&) = delete;
    EventsEditor& operator=(const EventsEditor&) = delete;

    const HWND Dialog;
    EventDatabase& Events;  // the main program's, saved at every change
    EditorMemory& Memory;
    const bool FirstRun;  // the welcome was shown in this run

    bool EntryAreaShown = false;
    bool EditMode = false;
    EditedPosition Edited;
    bool ErrorShown = false;
    // An update's confirmation is on show.
    bool Updating = false;
    // Blank phases of the error flash on show (0..2).
    int BlinkCount = 0;
};
