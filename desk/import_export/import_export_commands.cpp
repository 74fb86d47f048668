#include "import_export_commands.h"

#include <algorithm>
#include <fstream>
#include <iterator>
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
// A file's bytes, or why they could not be had. Read piece by piece, as the
// size a stream reports is no promise (a folder on some systems reports an
// enormous one).
std::variant<std::string, FileProblem> ReadContactsFile(const std::filesystem::path& path) {
    using Result = std::variant<std::string, FileProblem>;
    constexpr std::size_t kPiece = 1u << 20;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    while (in) {
        const std::size_t had = bytes.size();
        if (had > kLargestImportedFile) return Result(FileProblem::TooLarge);
        bytes.resize(had + kPiece);
        in.read(bytes.data() + had, static_cast<std::streamsize>(kPiece));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    if (!in.eof()) return Result(FileProblem::Unreadable);
    return Result(std::move(bytes));
}

// The path as the user reads it. A name Windows allows may hold what UTF-8
// cannot (a lone surrogate); it shows as U+FFFD.
std::string Utf8Path(const std::filesystem::path& path) {
    try {
        const std::u8string text = path.u8string();
        return {reinterpret_cast<const char*>(text.data()), text.size()};
    } catch (const std::exception&) {
        return "\xEF\xBF\xBD";
    }
}

// Whether both paths name one file, however each is spelt; a file that is
// not there (yet) is known by its spelling alone.
bool SameFile(const std::filesystem::path& path, const std::filesystem::path& other) {
    std::error_code notThere;
    return path.lexically_normal() == other.lexically_normal() ||
           std::filesystem::equivalent(path, other, notThere);
}

// Whether the file was chosen before, by this path or another spelling of it
// ("a.vcf" twice in the Open dialog's list, say): it is read once.
bool ChosenBefore(const std::vector<std::filesystem::path>& paths, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        if (SameFile(paths[i], paths[index])) return true;
    }
    return false;
}

// What every readable contacts file gives, and which files gave nothing.
struct ContactsFilesRead {
    ImportCandidates Candidates;
    std::vector<std::string> Files;
    std::vector<RefusedFile> Refused;
};

ContactsFilesRead ReadContactsFiles(const std::vector<std::filesystem::path>& paths,
                                    const CodePage& codePage) {
    ContactsFilesRead read;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (ChosenBefore(paths, index)) continue;
        const std::filesystem::path& path = paths[index];
        const std::string shownPath = Utf8Path(path);
        const auto bytes = ReadContactsFile(path);
        if (const auto* problem = std::get_if<FileProblem>(&bytes)) {
            read.Refused.push_back({shownPath, *problem});
            continue;
        }
        const VCardContents file = ReadVCards(std::get<std::string>(bytes));
        if (file.Problem) {
            read.Refused.push_back({shownPath, *file.Problem == VCardProblem::CutShort
                                                   ? FileProblem::CutShort
                                                   : FileProblem::NotAContactsFile});
            continue;
        }
        ImportCandidates candidates =
            CandidatesFromContacts(file.Contacts, codePage, FileNameOf(shownPath));
        read.Candidates.ItemsRead += candidates.ItemsRead;
        std::ranges::move(candidates.Events, std::back_inserter(read.Candidates.Events));
        std::ranges::move(candidates.Skipped, std::back_inserter(read.Candidates.Skipped));
        read.Files.push_back(shownPath);
    }
    return read;
}

// Adds the candidates to the events file while the caller holds the lock,
// and completes the summary; or says why nothing changed.
std::string Merged(const ImportCandidates& candidates, ImportSummary summary,
                   ImportContext& context) {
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

std::string ImportContactsFiles(const std::vector<std::filesystem::path>& paths,
                                ImportContext& context) {
    const ContactsFilesRead read = ReadContactsFiles(paths, context.Texts);
    const ImportSummary summary{
        .Source = ImportSource::Contacts, .Files = read.Files, .Refused = read.Refused};
    // Contacts that give no event need no look at the events file.
    if (read.Candidates.Events.empty()) return Merged(read.Candidates, summary, context);
    return Locked(context, [&] { return Merged(read.Candidates, summary, context); });
}

std::string ImportEventsFile(const std::string& path, ImportContext& context) {
    // Read under the lock too: it may be the program's own events file.
    return Locked(context, [&]() -> std::string {
        if (!std::ifstream(FileSystemPath(path), std::ios::binary)) {
            return import_refusal::OfFile(path, FileProblem::Unreadable);
        }
        std::vector<Event> events;
        try {
            events = ReadEventsFile(path);
        } catch (const EventFileError& error) {
            return import_refusal::NotAnEventsFile(path, context.Texts.ToUtf8(error.what()));
        }
        return Merged(CandidatesFromEventsFile(events, context.Texts),
                      {.Source = ImportSource::EventsFile, .Files = {path}}, context);
    });
}

std::string ExportCalendarFile(const std::string& path, const ExportContext& context) {
    const EventDatabase& events = context.Database;
    const int count = events.Count();
    if (count == 0) return NothingToExportText();
    // The calendar is made from the events file: written over it, the events
    // would be lost, and with them the backup made from it as the program
    // ends; written in its place while another program has removed it, it
    // would be read as the events until the next save.
    if (SameFile(FileSystemPath(path), FileSystemPath(events.Path()))) {
        return ExportOverEventsFileText(path);
    }
    // Written as it is made: memory stays flat however many events there are.
    const bool written = WriteFileAtomicallyAsProduced(path, [&](const ContentSink& sink) {
        WriteICalendar(
            count,
            [&events](int index) { return events.ViewAt(static_cast<unsigned>(index), false); },
            {context.DaysInAdvance, context.Now, context.CurrentYear, context.Texts}, sink);
    });
    if (!written) return ExportFailedText(path);
    return ExportedText(count, path);
}
