/*
 * Gives the editor the desk's event database and takes the file-access lock for one change. A
 * removal that fails flashes why on the status line, so callers only check the returned flag.
 */
#include "editor_database_access.h"

#include "desk_state.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "file_access_lock.h"

EventDatabase& Events() { return *Desk().Database; }

std::unique_ptr<NamedMutex> LockEventsFile() {
    auto lock = std::make_unique<NamedMutex>(kFileAccessMutexName, false, kFileAccessTimeoutMs);
    // The caller keeps the returned pointer for as long as its change lasts.
    if (lock->Acquire()) return lock;
    FlashError(editor_text::kCannotLock);
    return nullptr;
}

bool RemoveOrSayWhy(int row, bool byName, const char* cannotText) {
    switch (Events().Remove(static_cast<unsigned>(row), byName)) {
        case RemoveResult::NoSuchPosition:
            FlashError(cannotText);
            return false;
        case RemoveResult::SaveFailed:
            FlashError(editor_text::kSaveFailed);
            return false;
        case RemoveResult::Removed:
            break;
    }
    return true;
}
