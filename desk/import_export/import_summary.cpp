#include "import_summary.h"

#include <algorithm>
#include <array>

#include "event_text_field.h"
#include "unicode_text.h"

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kIndent = "    ";
constexpr std::size_t kLongestNameShown = 80;
// More chosen files are counted, not named, so that the results stay in view.
constexpr std::size_t kFilesNamed = 3;
constexpr std::string_view kNothingImported = "Nothing was imported: ";
constexpr std::string_view kNothingImportedAtAll = "Nothing was imported.";
constexpr std::string_view kRefusedFilesHeading = "Files not imported";

// "A name longer than 255 characters", its number the events file's limit.
constexpr auto kTooLongHeadingText = [] {
    constexpr std::string_view before = "A name longer than ";
    constexpr std::string_view after = " characters";
    constexpr std::size_t digits = [] {
        std::size_t count = 1;
        for (std::size_t rest = kMaxFieldLength; rest >= 10; rest /= 10)
            ++count;
        return count;
    }();
    std::array<char, before.size() + digits + after.size()> text{};
    const auto number = std::ranges::copy(before, text.begin()).out;
    std::size_t rest = kMaxFieldLength;
    for (std::size_t i = digits; i-- > 0; rest /= 10)
        number[i] = static_cast<char>('0' + rest % 10);
    std::ranges::copy(after, number + digits);
    return text;
}();
constexpr std::string_view kTooLongHeading{kTooLongHeadingText.data(), kTooLongHeadingText.size()};

struct ProblemHeading {
    ImportProblem Problem;
    std::string_view Heading;
};

// In the order the summary lists them: what the user may want to mend in
// the address book first, the contacts without any date last.
constexpr std::array<ProblemHeading, kImportProblemCount> kHeadings = {{
    {ImportProblem::UnreadableDate, "A date that cannot be read"},
    {ImportProblem::FutureDate, "A date in the future"},
    {ImportProblem::NotInCodePage, "A name with characters this computer's code page cannot hold"},
    {ImportProblem::UnreadableText, "A name in a character set that cannot be read"},
    {ImportProblem::CommaOrLineBreak, "A comma or line break in a name"},
    {ImportProblem::ControlCharacter, "A tab or other control character in a name"},
    {ImportProblem::TooLong, kTooLongHeading},
    {ImportProblem::NoName, "No first name and last name"},
    {ImportProblem::RefusedByEditor, "Not accepted by the events editor"},
    {ImportProblem::NoDate, "No birthday or anniversary"},
}};

// Every problem has exactly one heading: a row left out would leave an empty
// one, and the items skipped for that problem would not be listed.
static_assert([] {
    for (const ProblemHeading& heading : kHeadings) {
        if (heading.Heading.empty()) return false;
    }
    for (std::size_t problem = 0; problem < kImportProblemCount; ++problem) {
        int headings = 0;
        for (const ProblemHeading& heading : kHeadings)
            headings += static_cast<std::size_t>(heading.Problem) == problem ? 1 : 0;
        if (headings != 1) return false;
    }
    return true;
}());

std::string Counted(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// Moves `end` past the marks and joined characters that belong to the
// character before it, so that a cut never parts them.
void SkipToCharacterEnd(std::string_view text, std::size_t& end, bool joined) {
    while (end < text.size()) {
        std::size_t next = end;
        const auto c = NextCodePoint(text, next);
        if (!c || (!joined && !ExtendsCharacterBefore(*c))) return;
        joined = *c == kZeroWidthJoiner;
        end = next;
    }
}

// A UTF-8 text as the summary can show it: control characters (a NUL would
// end the text) as "?", and a very long name cut after a whole character,
// its combining marks included.
std::string Shown(std::string_view text) {
    std::size_t end = 0;
    bool joined = false;  // the last code point was a zero-width joiner
    for (std::size_t characters = 0; end < text.size() && characters < kLongestNameShown;
         ++characters) {
        // A byte that is no UTF-8 counts as one character, as it shows as one.
        const auto c = NextCodePoint(text, end);
        if (!c) ++end;
        joined = c == kZeroWidthJoiner;
    }
    SkipToCharacterEnd(text, end, joined);
    std::string shown(text.substr(0, end));
    std::ranges::replace_if(shown, IsControlCharacter, '?');
    if (end < text.size()) shown += "...";
    return shown;
}

std::string FilesText(const std::vector<std::string>& files) {
    std::string text;
    for (std::size_t i = 0; i < files.size() && i < kFilesNamed; ++i) {
        if (!text.empty()) text += ", ";
        text.append(Shown(FileNameOf(files[i])));
    }
    if (files.size() > kFilesNamed)
        text += " and " + std::to_string(files.size() - kFilesNamed) + " more";
    return files.size() == 1
               ? text
               : Counted(static_cast<int>(files.size()), "file", "files") + ": " + text;
}

std::string Quoted(std::string_view file) {
    std::string quoted = "\"";
    quoted += FileNameOf(file);
    quoted += '"';
    return quoted;
}

// What is wrong with the file, as a sentence that names it.
std::string FileProblemSentence(std::string_view file, FileProblem problem) {
    switch (problem) {
        case FileProblem::NotAContactsFile:
            return Quoted(file) + " is not a contacts file (vCard).";
        case FileProblem::CutShort:
            return Quoted(file) +
                   " ends in the middle of a contact (a BEGIN:VCARD without its END:VCARD); it "
                   "may have been cut short.";
        case FileProblem::TooLarge:
            return Quoted(file) + " is too large to be read.";
        case FileProblem::Unreadable:
            break;
    }
    return Quoted(file) + " could not be read.";
}

std::string RefusedFilesText(const std::vector<RefusedFile>& refused) {
    std::string text(kLineEnd);
    text.append(kRefusedFilesHeading);
    text += " (" + std::to_string(refused.size()) + "):" + std::string(kLineEnd);
    for (const RefusedFile& file : refused) {
        text.append(kIndent).append(FileProblemSentence(file.File, file.Problem)).append(kLineEnd);
    }
    return text;
}
}  // namespace

std::string ImportSummaryText(const ImportSummary& summary) {
    // With no file read there is nothing to count, only the reasons.
    if (summary.Files.empty() && summary.Refused.size() == 1) {
        return import_refusal::OfFile(summary.Refused.front().File,
                                      summary.Refused.front().Problem);
    }
    if (summary.Files.empty() && !summary.Refused.empty()) {
        return std::string(kNothingImportedAtAll) + std::string(kLineEnd) +
               RefusedFilesText(summary.Refused);
    }
    const bool contacts = summary.Source == ImportSource::Contacts;
    const std::string_view one = contacts ? "contact" : "event";
    const std::string_view many = contacts ? "contacts" : "events";
    std::string text = "Read " + Counted(summary.ItemsRead, one, many) + " from " +
                       FilesText(summary.Files) + "." + std::string(kLineEnd);
    text += "Events added: " + std::to_string(summary.Added) + std::string(kLineEnd);
    text += "Events already there: " + std::to_string(summary.AlreadyThere) + std::string(kLineEnd);
    text += std::string(contacts ? "Contacts" : "Events") +
            " skipped: " + std::to_string(summary.Skipped.size()) + std::string(kLineEnd);
    if (!summary.Refused.empty()) text += RefusedFilesText(summary.Refused);
    for (const ProblemHeading& heading : kHeadings) {
        const auto count = std::ranges::count_if(summary.Skipped, [&](const SkippedItem& item) {
            return item.Problem == heading.Problem;
        });
        if (count == 0) continue;
        text.append(kLineEnd).append(heading.Heading);
        text += " (" + std::to_string(count) + "):" + std::string(kLineEnd);
        for (const SkippedItem& item : summary.Skipped) {
            if (item.Problem != heading.Problem) continue;
            text.append(kIndent).append(Shown(item.Name));
            if (!item.Detail.empty()) text += " (" + Shown(item.Detail) + ")";
            text.append(kLineEnd);
        }
    }
    return text;
}

namespace import_refusal {
std::string OfFile(std::string_view file, FileProblem problem) {
    return std::string(kNothingImported) + FileProblemSentence(file, problem);
}
std::string NotAnEventsFile(std::string_view file, std::string_view readersMessage) {
    return std::string(kNothingImported) + Quoted(file) +
           " is not an events file this program can read:" + std::string(kLineEnd) +
           std::string(kLineEnd) + std::string(readersMessage);
}
std::string TooManyFiles() {
    return std::string(kNothingImported) + "too many files were chosen at once.";
}
std::string FileBusy() {
    return std::string(kNothingImported) + "the events file is in use. Please try again.";
}
std::string SaveFailed() {
    return std::string(kNothingImported) + "the events file could not be written. It is as it was.";
}
}  // namespace import_refusal

std::string ExportedText(int eventCount, std::string_view file) {
    return "Exported " + Counted(eventCount, "event", "events") + " to " + std::string(file) + ".";
}

std::string NothingToExportText() { return "There are no events to export."; }

std::string ExportFailedText(std::string_view file) {
    return "The calendar could not be written to " + std::string(file) + ".";
}

std::string ExportOverEventsFileText(std::string_view file) {
    return "The calendar was not written to " + std::string(file) +
           ": that file holds your events. Please choose another name for the calendar.";
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
