#pragma once
// Every read and every write of the events file, by either program, happens
// while holding the mutex of this name, so a reader never sees a file that is
// being replaced. It is held only for the file operation itself, never while
// a window waits for the user.

inline constexpr char kFileAccessMutexName[] = "tarkwellsEventsFileAccessMutex";
inline constexpr unsigned long kFileAccessTimeoutMs = 500;
