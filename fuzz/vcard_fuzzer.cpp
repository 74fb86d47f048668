// Feeds arbitrary bytes to the import as a contacts file. Whatever the bytes,
// the reader must refuse the file or give contacts; every contact must give
// events or be skipped with a reason; and every event given must pass the
// events editor's checks and go through the events file unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "clock.h"
#include "contact_events.h"
#include "event_file.h"
#include "import_checks.h"
#include "latin1_code_page.h"
#include "vcard_reader.h"

namespace {

// Dates are judged against a fixed today, so a finding replays the same way
// on any day.
const PinnedClock kToday({2026, 6, 15, 12, 0, 0});
const CodePage kCodePage = Latin1CodePage();

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "vcard_fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const VCardContents contents =
        ReadVCards(std::string_view(reinterpret_cast<const char*>(data), size));
    if (contents.Problem) return 0;

    const ImportCandidates candidates =
        CandidatesFromContacts(contents.Contacts, kCodePage, "fuzz.vcf");
    Require(candidates.ItemsRead == static_cast<int>(contents.Contacts.size()),
            "not every contact was counted");
    Require(candidates.Skipped.size() <= contents.Contacts.size(),
            "more contacts skipped than read");
    // A contact gives at most a birthday and an anniversary.
    Require(
        candidates.Events.size() + 2 * candidates.Skipped.size() <= 2 * contents.Contacts.size(),
        "a skipped contact gave events too");
    for (const Event& event : candidates.Events) {
        Require(!CheckImportedEvent(event), "an event the editor would refuse was given");
        std::string record = FormatEventsFile({event});
        record = record.substr(record.find('\n') + 1);
        Require(record.ends_with("\r\n"), "a record does not end its line");
        record.resize(record.size() - 2);
        Require(ParseEventRecord(record) == event, "an event reads back changed");
    }
    return 0;
}
