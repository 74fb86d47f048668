#pragma once
// The editor's way to the program's event database: the database itself, and
// the file-access lock that every change of the events file is made under.

#include <memory>

#include "event_database.h"
#include "named_mutex.h"

EventDatabase& Events();

// The file-access lock held for one change; nothing, and the failure flashed
// on the status line, when it could not be had in time. A Win32 mutex may be
// taken again by the thread that holds it, so a change made inside another
// takes it once more.
std::unique_ptr<NamedMutex> LockEventsFile();

// Removes the event at `row` of the chosen order; when it cannot, flashes
// `cannotText` (no such row) or that the events file could not be saved, and
// returns false.
bool RemoveOrSayWhy(int row, bool byName, const char* cannotText);
