#include "event_replacement.h"

Replacement ReplaceEvent(EventDatabase& events, unsigned position, bool byName,
                         const Event& updated) {
    const Event old = events.At(position, byName);
    switch (events.Remove(position, byName)) {
        case RemoveResult::NoSuchPosition:
            return Replacement::NoSuchEvent;
        case RemoveResult::SaveFailed:
            return Replacement::SaveFailed;
        case RemoveResult::Removed:
            break;
    }
    const AddResult added = events.Add(updated);
    if (added == AddResult::Added) return Replacement::Replaced;
    // It stood there a moment ago, so nothing but a write can refuse it now.
    if (events.Add(old) != AddResult::Added) return Replacement::OldEventLost;
    return added == AddResult::Duplicate ? Replacement::Duplicate : Replacement::SaveFailed;
}
