/*
 * Decides whether an imported event may be stored. CheckImportedEvent tests the three texts, then
 * the date, then hands the same fields to the editor's ReadEntry and compares what comes back.
 * CandidatesFromEventsFile runs it on each event of another events file, keeping those that pass
 * and recording the rest with their problem.
 */
#include "import_checks.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "calendar.h"
#include "event_entry.h"
#include "event_text_field.h"

namespace {
bool IsControlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // DEL (0x7F) counts as well; bytes of 0x80 and above pass, so code-page letters are allowed.
    return byte < 0x20 || byte == 0x7F;
}

// The first failing check is the one reported, so an empty text is NoName rather than anything
// else.
std::optional<ImportProblem> ProblemOfText(const std::string& text) {
    if (text.empty()) return ImportProblem::NoName;
    if (text.size() > kMaxFieldLength) return ImportProblem::TooLong;
    if (HoldsFieldBreak(text)) return ImportProblem::CommaOrLineBreak;
    if (std::ranges::any_of(text, IsControlCharacter)) return ImportProblem::ControlCharacter;
    return std::nullopt;
}

std::string YearText(int year) { return year == NoYear ? std::string() : std::to_string(year); }
}  // namespace

std::optional<ImportRefusal> CheckImportedEvent(const Event& event) {
    // The texts are checked as first name, last name, then description, and the first text with a
    // problem decides the refusal.
    for (const std::string* text : {&event.FirstName, &event.LastName, &event.Description}) {
        if (const auto problem = ProblemOfText(*text)) return ImportRefusal{*problem, {}};
    }
    if (IsInFuture(event.Month, event.Day, event.Year)) {
        return ImportRefusal{ImportProblem::FutureDate, {}};
    }
    // Last, the editor's own reading of the same entry, so that an import
    // never stores what the editor would refuse.
    const EntryFields typed{.FirstName = event.FirstName,
                            .LastName = event.LastName,
                            .Description = event.Description,
                            .Month = event.Month,
                            .Day = event.Day,
                            .YearText = YearText(event.Year)};
    const auto entry = ReadEntry(typed);
    if (const auto* refusal = std::get_if<std::string_view>(&entry)) {
        return ImportRefusal{ImportProblem::RefusedByEditor, std::string(*refusal)};
    }
    // The editor might accept the fields yet read them as a different event; that is refused too.
    if (std::get<Event>(entry) != event) {
        return ImportRefusal{ImportProblem::RefusedByEditor, {}};
    }
    return std::nullopt;
}

ImportCandidates CandidatesFromEventsFile(const std::vector<Event>& events,
                                          const CodePage& codePage) {
    ImportCandidates candidates;
    candidates.ItemsRead = static_cast<int>(events.size());
    for (const Event& event : events) {
        const auto refusal = CheckImportedEvent(event);
        if (!refusal) {
            candidates.Events.push_back(event);
            continue;
        }
        // Built in the file's code page, then converted, for example "Ann Lee (Birthday)".
        candidates.Skipped.push_back({codePage.ToUtf8(event.FirstName + " " + event.LastName +
                                                      " (" + event.Description + ")"),
                                      refusal->Problem, refusal->Detail});
    }
    return candidates;
}
