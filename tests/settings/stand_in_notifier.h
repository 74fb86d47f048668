#pragma once
// What the tests that start the notifier share with the stand-in they start
// in its place.

// Each start of the stand-in appends its process id, one per line, to this
// file in its own folder, before it looks for a running notifier.
inline constexpr char kStandInStartsFile[] = "starts.txt";

// The stand-in runs until this event is set (or a minute has passed, so that
// a test that died leaves nothing running for long).
inline constexpr char kStandInStopEventName[] = "quillonTestStandInNotifierStop";
inline constexpr unsigned long kStandInLongestRunMs = 60000;
