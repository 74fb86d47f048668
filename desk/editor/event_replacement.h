#pragma once
// An edited event put in the place of the one it was made from. The database
// saves every change as it is made, so this is two writes: the old event
// removed, the new one added. Whatever stops the second, the first is undone,
// so the event the user edited is never lost on the way.

#include "event.h"
#include "event_database.h"

enum class Replacement {
    Replaced,
    NoSuchEvent,  // nothing at that position: nothing changed
    Duplicate,    // an equal event is held: the old event is back, the file as it was
    SaveFailed,   // a write failed: the old event is back, the file as it was
    // The removal was saved, and then neither event could be: only the
    // entry the user typed still holds the new one.
    OldEventLost,
};

Replacement ReplaceEvent(EventDatabase& events, unsigned position, bool byName,
                         const Event& updated);
