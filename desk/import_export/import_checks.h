#pragma once
// What an import brings in and what it leaves out, and the checks that every
// imported event passes, the same that an event typed into the events editor
// passes: names and description present, storable in the events file (no
// comma, no line break, no more characters than a field holds), and a date
// not in the future.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "code_page.h"
#include "event.h"

// Why a contact, or an event of another events file, was not imported.
enum class ImportProblem {
    UnreadableDate,    // a birthday or anniversary that is no date (31 February, "circa 1800")
    FutureDate,        // a date after today
    NotInCodePage,     // a name with characters the user's code page cannot hold
    UnreadableText,    // a name in a character set that cannot be read, or broken bytes
    CommaOrLineBreak,  // the events file cannot hold these in a name
    ControlCharacter,  // a tab, a NUL byte ... in a name
    TooLong,           // a name longer than a field of the events file holds
    NoName,            // no first name and last name to be had
    RefusedByEditor,   // refused by the editor's own check (Detail gives its words)
    NoDate,            // no birthday or anniversary: stays last
};

// How many problems there are, for tables with a row for each.
inline constexpr std::size_t kImportProblemCount =
    static_cast<std::size_t>(ImportProblem::NoDate) + 1;

struct SkippedItem {
    std::string Name;  // in UTF-8, as the file wrote it
    ImportProblem Problem = ImportProblem::NoDate;
    std::string Detail;  // UTF-8: the date as written, or the editor's words; may be empty

    friend bool operator==(const SkippedItem&, const SkippedItem&) = default;
};

// An import's events before they meet the events file.
struct ImportCandidates {
    int ItemsRead = 0;  // contacts, or events of the other events file
    std::vector<Event> Events;
    std::vector<SkippedItem> Skipped;
};

struct ImportRefusal {
    ImportProblem Problem;
    std::string Detail;
};

// Why the event cannot be imported; nothing when it can.
std::optional<ImportRefusal> CheckImportedEvent(const Event& event);

// The events of another events file that pass the checks, and the others;
// `codePage` is the one the events file is written in.
ImportCandidates CandidatesFromEventsFile(const std::vector<Event>& events,
                                          const CodePage& codePage);
