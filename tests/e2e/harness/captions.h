#pragma once
// The two programs' windows as the end-to-end tests find them: by class and
// caption. Captions a single test looks for stay beside that test.

// Dialogs and message boxes.
inline constexpr char kDialogClass[] = "#32770";

// The main program's dialogs.
inline constexpr char kWelcomeCaption[] = "Welcome To Birthday 'Quillon";
inline constexpr char kMainMenuCaption[] = "Event 'Quillon";
inline constexpr char kOptionsCaption[] = "Notification Options";
// Its warnings, which the notifier's report of a failed check shares.
inline constexpr char kWarningCaption[] = "Event 'Quillon Error";
inline constexpr char kEndingCaption[] = "Error--Exiting Program";

// The notifier's boxes: nothing coming up, and the question before it turns off.
inline constexpr char kNothingFoundCaption[] = "Event 'Quillon";
inline constexpr char kTurnOffCaption[] = "Event 'Quillon Alert!";
