#pragma once
// The entry area below the list: the fields of one event, the two modes it
// is in (a new event, or an event loaded for editing), and its showing and
// hiding.

#include <windows.h>

#include <optional>

#include "editor_state.h"
#include "event.h"
#include "event_entry.h"

// What the fields hold now.
EntryFields ReadEntryFields(HWND dialog);

// Fills the month box and selects `month` (1..12).
void FillMonthBox(HWND dialog, int month);
// Offers the days of the chosen month (and year), keeping the chosen day as
// ChooseDayBox decides; the day of `edited`, the event being edited, is
// offered too while its month is chosen.
void RebuildDayBox(HWND dialog, const std::optional<Event>& edited);
// Selects `day` (1..) in the day box.
void SelectDay(HWND dialog, int day);

// A copy of the event being edited; none in new-event mode.
std::optional<Event> EditedEvent(const EventsEditor& editor);

// Puts the event into the fields.
void LoadEvent(HWND dialog, const Event& event);
// Empties the first-name and last-name fields.
void ClearNames(HWND dialog);
// The fields take no more than an event keeps, so that nothing typed is cut
// off unseen on saving.
void LimitTextFields(HWND dialog);
// Offers the editor's description list in the description box, whose own
// text is emptied.
void RefillDescriptionBox(const EventsEditor& editor);

// Shows or hides the entry area by moving the dialog's bottom edge; button
// 202 names what a click on it does next.
void ShowEntryArea(EventsEditor& editor);
void HideEntryArea(EventsEditor& editor);

// How new-event mode is entered: explicitly (opening, "Cancel Edit", hiding
// the entry area), which names the mode on the status line; after an update
// or a delete, whose confirmation stays on show while button 301 invites
// the next event.
enum class NewEventEntry { Explicit, AfterChange };
void EnterNewEventMode(EventsEditor& editor, NewEventEntry entry);
void EnterEditMode(EventsEditor& editor);

// Puts the caret into the first-name field with its text selected, and makes
// the save button the one that Enter presses. While the entry area is hidden
// the list gets the focus and Enter presses "Add Event": nothing unseen is
// saved.
void ResetFocus(const EventsEditor& editor);
