#include "import_export_commands.h"

#include <fstream>
#include <optional>
#include <variant>

#include "atomic_file.h"
#include "contact_events.h"
#include "event_file.h"
#include "events_merge.h"
#include "file_system_path.h"
#include "icalendar_writer.h"
#include "import_checks.h"
#include "import_summary.h"
#include "vcard_reader.h"

namespace {
// The chosen files' paths arrive in the ANSI code page, as the dialogs give
// them and the texts shown hold them; the file system takes UTF-8.
std::string OnDisk(const std::string& chosenPath, const CodePage& texts) {
    return texts.ToUtf8(chosenPath);
}

// A file's bytes, or the text that says why they could not be had. Read
// piece by piece, as the size a stream reports is no promise (a folder on
// some systems reports an enormous one).
std::variant<std::string, std::string> ReadWholeFile(const std::string& path,
                                                     const CodePage& texts) {
    using Result = std::variant<std::string, std::string>;
    constexpr std::size_t kPiece = 1u << 20;
    std::ifstream in(FileSystemPath(OnDisk(path, texts)), std::ios::binary);
    std::string bytes;
    while (in) {
        const std::size_t had = bytes.size();
        if (had > kLargestImportedFile) {
            return Result(std::in_place_index<1>, import_refusal::TooLarge(path));
        }
        bytes.resize(had + kPiece);
        in.read(bytes.data() + had, static_cast<std::streamsize>(kPiece));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    if (!in.eof()) return Result(std::in_place_index<1>, import_refusal::Unreadable(path));
    return Result(std::in_place_index<0>, std::move(bytes));
}

// The contacts of every file, or why none of them is imported.
std::variant<std::vector<Contact>, std::string> ReadContacts(const std::vector<std::string>& paths,
                                                             const CodePage& texts) {
    std::vector<Contact> contacts;
    for (const std::string& path : paths) {
        const auto bytes = ReadWholeFile(path, texts);
        if (bytes.index() == 1) return std::get<1>(bytes);
        VCardContents file = ReadVCards(std::get<0>(bytes));
        if (file.Problem == VCardProblem::NotAContactsFile) {
            return import_refusal::NotAContactsFile(path);
        }
        if (file.Problem == VCardProblem::CutShort) return import_refusal::CutShort(path);
        for (Contact& contact : file.Contacts)
            contacts.push_back(std::move(contact));
    }
    return contacts;
}

// Adds the candidates to the events file while the caller holds the lock,
// and completes the summary; or says why nothing changed.
std::string Merged(const ImportCandidates& candidates, ImportSource source,
                   const std::vector<std::string>& files, ImportContext& context) {
    ImportSummary summary;
    summary.Source = source;
    summary.Files = files;
    summary.ItemsRead = candidates.ItemsRead;
    summary.Skipped = candidates.Skipped;
    if (candidates.Events.empty()) return ImportSummaryText(summary);
    const MergeOutcome outcome = MergeIntoEventsFile(context.Database, context.EventsPath,
                                                     candidates.Events, context.StagingPath());
    if (outcome.Status != MergeStatus::Merged) return import_refusal::SaveFailed();
    summary.Added = outcome.Added;
    summary.AlreadyThere = outcome.AlreadyThere;
    return ImportSummaryText(summary);
}

std::string Locked(ImportContext& context, const std::function<std::string()>& change) {
    std::string text;
    if (!context.UnderFileLock([&] { text = change(); })) return import_refusal::FileBusy();
    return text;
}
}  // namespace

std::string ImportContactsFiles(const std::vector<std::string>& paths, ImportContext& context) {
    auto contacts = ReadContacts(paths, context.Texts);
    if (const auto* refusal = std::get_if<std::string>(&contacts)) return *refusal;
    const ImportCandidates candidates =
        CandidatesFromContacts(std::get<std::vector<Contact>>(contacts), context.Texts);
    // Contacts that give no event need no look at the events file.
    if (candidates.Events.empty()) {
        return Merged(candidates, ImportSource::Contacts, paths, context);
    }
    return Locked(context,
                  [&] { return Merged(candidates, ImportSource::Contacts, paths, context); });
}

std::string ImportEventsFile(const std::string& path, ImportContext& context) {
    // Read under the lock too: it may be the program's own events file.
    return Locked(context, [&]() -> std::string {
        const std::string onDisk = OnDisk(path, context.Texts);
        if (!std::ifstream(FileSystemPath(onDisk), std::ios::binary)) {
            return import_refusal::Unreadable(path);
        }
        std::vector<Event> events;
        try {
            events = ReadEventsFile(onDisk);
        } catch (const EventFileError& error) {
            return import_refusal::NotAnEventsFile(path, error.what());
        }
        return Merged(CandidatesFromEventsFile(events), ImportSource::EventsFile, {path}, context);
    });
}

std::string ExportCalendarFile(const std::string& path, const ExportContext& context) {
    if (context.Database.Count() == 0) return NothingToExportText();
    std::vector<Event> events;
    for (int i = 0; i < context.Database.Count(); ++i) {
        events.push_back(context.Database.At(static_cast<unsigned>(i), false));
    }
    const std::string text = ICalendarText(
        {events, context.DaysInAdvance, context.Now, context.CurrentYear, context.Texts});
    if (!WriteFileAtomically(OnDisk(path, context.Texts), text)) return ExportFailedText(path);
    return ExportedText(static_cast<int>(events.size()), path);
}
