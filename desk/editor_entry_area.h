#pragma once
// The entry area below the list: the fields of one event, the two modes it
// is in (a new event, or an event loaded for editing), and its showing and
// hiding.

#include <windows.h>

#include "event.h"
#include "event_entry.h"

// What the fields hold now.
EntryFields ReadEntryFields(HWND dialog);

// Fills the month box and selects `month` (1..12).
void FillMonthBox(HWND dialog, int month);
// Offers the days of the chosen month (and year), keeping the chosen day as
// far as the month allows; the day of `edited`, the event being edited, is
// offered too while its month is chosen.
void RebuildDayBox(HWND dialog, const Event* edited);
// Selects `day` (1..) in the day box.
void SelectDay(HWND dialog, int day);

// Puts the event into the fields.
void LoadEvent(HWND dialog, const Event& event);
// Empties the first-name and last-name fields.
void ClearNames(HWND dialog);
// Offers the editor's description list in the description box, whose own
// text is emptied.
void RefillDescriptionBox(HWND dialog);

// Shows or hides the entry area by moving the dialog's bottom edge.
void GrowToShowEntryArea(HWND dialog);
void ShrinkToHideEntryArea(HWND dialog);

void EnterNewEventMode(HWND dialog);
void EnterEditMode(HWND dialog);

// Puts the caret into the first-name field with its text selected, and makes
// the save button the one that Enter presses. While the entry area is hidden
// the list gets the focus and Enter presses "Add Event": nothing unseen is
// saved.
void ResetFocus(HWND dialog);
