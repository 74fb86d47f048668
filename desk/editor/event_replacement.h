#pragma once
// An edited event put in the place of the one it was made from, in one write
// of the file: the old event leaves the file only as the new one enters it,
// so the event the user edited is never lost on the way.

#include "event.h"
#include "event_database.h"

enum class Replacement {
    Replaced,
    NoSuchEvent,  // nothing at that position: nothing changed
    Duplicate,    // an equal event is held: the old event stays, the file as it was
    SaveFailed,   // the write failed: the old event stays, the file as it was
};

Replacement ReplaceEvent(EventDatabase& events, unsigned position, bool byName,
                         const Event& updated);
