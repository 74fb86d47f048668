#pragma once
// One check's look at the events file, taken under the file-access lock.

#include <string>

#include "upcoming_events.h"

// Takes the file-access lock, reads the events file, gives the lock back and
// then builds the sentences from memory. When the lock cannot be had within
// its wait nothing is read and the file is reported busy.
UpcomingEvents CollectUpcomingEvents(const std::string& path, unsigned daysInAdvance);
