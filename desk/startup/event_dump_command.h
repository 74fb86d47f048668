#pragma once
// The main menu's "Event &Dump": the report is written beside the programs
// and opened in the viewer the system uses for text files.

#include "event_database.h"

void WriteAndOpenEventDump(const EventDatabase& database);
