#include "collect_upcoming_events.h"

#include "file_access_lock.h"
#include "named_mutex.h"

UpcomingEvents CollectUpcomingEvents(const std::string& path, unsigned daysInAdvance) {
    NamedMutex lock(kFileAccessMutexName, false, kFileAccessTimeoutMs);
    if (!lock.Acquire()) return {{}, {}, true};
    const LoadedEvents loaded = LoadUpcomingEvents(path, daysInAdvance);
    lock.Release();  // the sentences are built from memory, with the file free again
    return UpcomingEventsIn(loaded);
}
