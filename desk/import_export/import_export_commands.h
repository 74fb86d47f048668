#pragma once
// The import and export commands from the chosen files to the text the user
// reads, without Windows: what Windows provides (the file-access lock, a
// staging file's name, the code page) is handed in.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock.h"
#include "code_page.h"
#include "event_database.h"

// Files larger than this are refused rather than read into memory.
inline constexpr std::size_t kLargestImportedFile = 256u << 20;

struct ImportContext {
    // The program's event database, replaced by a fresh load after an import.
    std::unique_ptr<EventDatabase>& Database;
    // UTF-8, as every path handed in here.
    std::string EventsPath;
    CodePage Texts;
    // Runs the change while holding the file-access lock; false, without
    // running it, when the lock could not be had in time.
    std::function<bool(const std::function<void()>& change)> UnderFileLock;
    // A file name the import may use for its staging file.
    std::function<std::string()> StagingPath;
};

// Each gives the text to show the user, in UTF-8: the summary, or why
// nothing changed. Each contacts file is judged on its own: one that cannot
// be read, is no contacts file or ends inside a contact is named with the
// reason, and the others are imported, all in one save.
std::string ImportContactsFiles(const std::vector<std::filesystem::path>& paths,
                                ImportContext& context);
// `path` is UTF-8.
std::string ImportEventsFile(const std::string& path, ImportContext& context);

struct ExportContext {
    const EventDatabase& Database;
    unsigned DaysInAdvance = 0;
    CalendarTime Now = 0;
    int CurrentYear = 0;
    CodePage Texts;
};

// `path` and the text are UTF-8.
std::string ExportCalendarFile(const std::string& path, const ExportContext& context);
