#pragma once
// The event dump: a plain-text report of every event, listed once in date
// order and once in name order. The names and descriptions are padded to the
// longest of each over all events, so the month column lines up in both lists.
// Lines end in CR LF whatever the platform, so the report's bytes are the same
// in every build.

#include <iosfwd>

#include "event_database.h"

// Written beside the programs and opened in the user's text viewer.
inline constexpr char kEventDumpFileName[] = "eventdump.txt";

// Writes the whole report to `out`; reads the database only.
std::ostream& WriteEventDump(const EventDatabase& database, std::ostream& out);
