#pragma once
// Every text the events editor shows: status line messages, error flashes,
// questions and the texts its buttons change to.

namespace editor_text {
// Status line.
inline constexpr char kEnterNewEvent[] = "Enter a New Event";
inline constexpr char kEditMode[] = "Edit Mode -- Selected Event Will Be Updated";
inline constexpr char kUpdateEvent[] = "Update Event";
inline constexpr char kAddedSuffix[] = " added to database";
inline constexpr char kNoChanges[] = "No changes made, amigo";
inline constexpr char kEventUpdated[] = "Event Updated";
inline constexpr char kDeletedSuffix[] = " deleted";
inline constexpr char kYearHint[] = "The Year is Optional!";

// Error flashes; those about the typed entry come from ReadEntry.
inline constexpr char kCannotLock[] = "Can't access database right now!!";
inline constexpr char kDuplicate[] = "Duplicate record -- not entered";
inline constexpr char kCannotEdit[] = "Error -- cannot edit record";
inline constexpr char kCannotDelete[] = "Error -- cannot delete record";
inline constexpr char kSaveFailed[] = "Error -- could not save the events file";
inline constexpr char kNoRowToEdit[] = "CODE RED!  Listbox Error -- cannot edit record";
inline constexpr char kMeasureFailed[] = "GetTextExtentPoint32 returned false";

// Questions.
inline constexpr char kPendingQuestion[] =
    "The current event has not been entered into the database\r\nEnter it now?";
inline constexpr char kPendingCaption[] = "Alert!";
inline constexpr char kDeleteQuestionStart[] = "Are you sure you want to delete ";
inline constexpr char kDeleteQuestionEnd[] = "?";
inline constexpr char kDeleteCaption[] = "Wait";

// When the dialog cannot be made at all.
inline constexpr char kNotOpenedText[] = "The events editor could not be opened";
inline constexpr char kNotOpenedCaption[] = "Event 'Quillon Error";

// Buttons.
inline constexpr char kSaveAsNewEvent[] = "Save As New Event";
inline constexpr char kUpdateThisEvent[] = "Update This Event";
inline constexpr char kAddEvent[] = "Add Event";
inline constexpr char kHideEntryArea[] = "<<";
inline constexpr char kSortByName[] = "Sort By Name";
inline constexpr char kSortByDate[] = "Sort By Date";
}  // namespace editor_text
