#pragma once
// What the user reads after an import or an export: how many events were
// added and how many were already there, and every contact (or event)
// skipped, grouped by the reason and named; the files that could not be
// imported, each with the reason; or why nothing was done. Every text is
// UTF-8: names are shown as their files wrote them.

#include <string>
#include <string_view>
#include <vector>

#include "import_checks.h"

enum class ImportSource { Contacts, EventsFile };

// Why a chosen file gave nothing.
enum class FileProblem {
    Unreadable,        // missing, a folder, refused by the system
    TooLarge,          // larger than any contacts file
    NotAContactsFile,  // no contact in it at all
    CutShort,          // it ends inside a contact
};

struct RefusedFile {
    std::string File;  // its path or name
    FileProblem Problem = FileProblem::Unreadable;

    friend bool operator==(const RefusedFile&, const RefusedFile&) = default;
};

struct ImportSummary {
    ImportSource Source = ImportSource::Contacts;
    std::vector<std::string> Files{};    // the files read, as chosen
    std::vector<RefusedFile> Refused{};  // the files chosen that were not read
    int ItemsRead = 0;
    int Added = 0;
    int AlreadyThere = 0;
    std::vector<SkippedItem> Skipped{};
};

std::string ImportSummaryText(const ImportSummary& summary);

// Why an import changed nothing.
namespace import_refusal {
std::string OfFile(std::string_view file, FileProblem problem);
std::string NotAnEventsFile(std::string_view file, std::string_view readersMessage);
std::string TooManyFiles();
std::string FileBusy();
std::string SaveFailed();
}  // namespace import_refusal

std::string ExportedText(int eventCount, std::string_view file);
std::string NothingToExportText();
std::string ExportFailedText(std::string_view file);
std::string ExportOverEventsFileText(std::string_view file);

// The last part of a path (UTF-8 or a code page's): the file's name.
std::string_view FileNameOf(std::string_view path);
