#pragma once
// What the user reads after an import or an export: how many events were
// added and how many were already there, and every contact (or event)
// skipped, grouped by the reason and named; or why nothing was done.

#include <string>
#include <string_view>
#include <vector>

#include "import_checks.h"

enum class ImportSource { Contacts, EventsFile };

struct ImportSummary {
    ImportSource Source = ImportSource::Contacts;
    std::vector<std::string> Files;  // the files read, as chosen
    int ItemsRead = 0;
    int Added = 0;
    int AlreadyThere = 0;
    std::vector<SkippedItem> Skipped;
};

std::string ImportSummaryText(const ImportSummary& summary);

// Why an import changed nothing.
namespace import_refusal {
std::string NotAContactsFile(std::string_view file);
std::string CutShort(std::string_view file);
std::string Unreadable(std::string_view file);
std::string TooLarge(std::string_view file);
std::string NotAnEventsFile(std::string_view file, std::string_view readersMessage);
std::string TooManyFiles();
std::string FileBusy();
std::string SaveFailed();
}  // namespace import_refusal

std::string ExportedText(int eventCount, std::string_view file);
std::string NothingToExportText();
std::string ExportFailedText(std::string_view file);

// The last part of a path: the file's name.
std::string_view FileNameOf(std::string_view path);
