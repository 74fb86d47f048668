#include "event_replacement.h"

Replacement ReplaceEvent(EventDatabase& events, unsigned position, bool byName,
                         const Event& updated) {
    switch (events.Replace(position, byName, updated)) {
        case ReplaceResult::Replaced:
            return Replacement::Replaced;
        case ReplaceResult::NoSuchPosition:
            return Replacement::NoSuchEvent;
        case ReplaceResult::Duplicate:
            return Replacement::Duplicate;
        case ReplaceResult::SaveFailed:
            return Replacement::SaveFailed;
    }
    return Replacement::SaveFailed;
}
