/*
 * Turns the contacts read from one vCard file into import candidates. Each contact goes through
 * ContactConversion, which yields either all of its events or a single refusal, never part of
 * them. Refusals go to Skipped under a name the user can recognise, and the events of accepted
 * contacts are appended in file order. Whole-contact checks run first: a date present, readable
 * names, a name found, and names exact in the code page; only then is each date checked.
 */
#include "contact_events.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "vcard_lines.h"

namespace {
// How a contact without a name is shown: by what it has, else by its place.
constexpr std::string_view kWithOrganization = "contact with organisation ";
constexpr std::string_view kWithEmail = "contact with e-mail ";
constexpr std::string_view kWithTelephone = "contact with telephone ";
constexpr std::string_view kContactNumber = "contact ";
constexpr std::string_view kInFile = " in ";

struct PersonName {
    std::string First;
    std::string Last;
};

// The structured name when it has both parts; else the formatted name split
// before its last word.
std::optional<PersonName> NameOf(const Contact& contact) {
    // A given name alone is not enough: it falls through to the formatted name.
    if (!contact.GivenName.empty() && !contact.FamilyName.empty()) {
        return PersonName{contact.GivenName, contact.FamilyName};
    }
    const std::string_view formatted = TrimSpaces(contact.FormattedName);
    // E.g. "Mary Ann  Smith" gives First "Mary Ann", with the doubled space trimmed, and Last
    // "Smith"; a one-word or empty formatted name has no space, so the contact has no name.
    const std::size_t lastSpace = formatted.find_last_of(" \t");
    if (lastSpace == std::string_view::npos) return std::nullopt;
    return PersonName{std::string(TrimSpaces(formatted.substr(0, lastSpace))),
                      std::string(formatted.substr(lastSpace + 1))};
}

// How the contact is named to the user: its formatted name, else its
// structured one; without either, by what the user can find it by in the
// address book, else by its place in the file (`number` counts from 1).
std::string ShownName(const Contact& contact, std::size_t number, std::string_view fileName) {
    // The formatted name wins even when the structured one is present.
    if (!contact.FormattedName.empty()) return contact.FormattedName;
    std::string name = contact.GivenName;
    // The space goes in only when both parts exist, so a lone part shows without a stray blank.
    if (!name.empty() && !contact.FamilyName.empty()) name += ' ';
    name += contact.FamilyName;
    if (!name.empty()) return name;
    if (!contact.Organization.empty()) return std::string(kWithOrganization) + contact.Organization;
    if (!contact.Email.empty()) return std::string(kWithEmail) + contact.Email;
    if (!contact.Telephone.empty()) return std::string(kWithTelephone) + contact.Telephone;
    // E.g. the third contact of friends.vcf: "contact 3 in friends.vcf".
    return std::string(kContactNumber) + std::to_string(number) + std::string(kInFile) +
           std::string(fileName);
}

std::string_view DescriptionOf(ContactDateKind kind) {
    return kind == ContactDateKind::Birthday ? kBirthdayDescription : kAnniversaryDescription;
}

class ContactConversion {
public:
    ContactConversion(const Contact& contact, const CodePage& codePage)
        : contact_(contact), codePage_(codePage) {}

    // The contact's events, or why it has none to give.
    std::variant<std::vector<Event>, ImportRefusal> Events() const {
        // The first failing check decides the problem reported; only date problems carry a detail.
        if (contact_.Dates.empty()) return ImportRefusal{ImportProblem::NoDate, {}};
        if (!contact_.NamesReadable) return ImportRefusal{ImportProblem::UnreadableText, {}};
        const auto name = NameOf(contact_);
        if (!name) return ImportRefusal{ImportProblem::NoName, {}};
        const CodePageText first = codePage_.FromUtf8(name->First);
        const CodePageText last = codePage_.FromUtf8(name->Last);
        // An inexact name is refused rather than stored with "?" or a look-alike character.
        if (!first.Exact || !last.Exact) return ImportRefusal{ImportProblem::NotInCodePage, {}};

        std::vector<Event> events;
        for (const ContactDate& date : contact_.Dates) {
            // An unreadable date refuses the whole contact, with the date as the file wrote it,
            // even if other dates were fine.
            if (!date.Date) return ImportRefusal{ImportProblem::UnreadableDate, date.Written};
            Event event{.FirstName = first.Text,
                        .LastName = last.Text,
                        .Description = std::string(DescriptionOf(date.Kind)),
                        .Month = date.Date->Month,
                        .Day = date.Date->Day,
                        .Year = date.Date->Year.value_or(NoYear)};
            // Only a future date gets the written date as its detail; other refusals keep what the
            // check gave.
            if (auto refusal = CheckImportedEvent(event)) {
                if (refusal->Problem == ImportProblem::FutureDate) refusal->Detail = date.Written;
                return *refusal;
            }
            events.push_back(std::move(event));
        }
        // Reached only when every date passed, so a contact with a good birthday and a bad
        // anniversary gives neither.
        return events;
    }

private:
    // Held by reference: a conversion must not outlive the contact and code page it was made with,
    // as here, where it is used within one expression.
    const Contact& contact_;
    const CodePage& codePage_;
};
}  // namespace

ImportCandidates CandidatesFromContacts(const std::vector<Contact>& contacts,
                                        const CodePage& codePage, std::string_view fileName) {
    ImportCandidates candidates;
    // Counts contacts, not events: one contact can give a birthday and an anniversary.
    candidates.ItemsRead = static_cast<int>(contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const Contact& contact = contacts[i];
        auto events = ContactConversion(contact, codePage).Events();
        if (auto* refusal = std::get_if<ImportRefusal>(&events)) {
            // i + 1 because the shown number counts from 1.
            candidates.Skipped.push_back({ShownName(contact, i + 1, fileName), refusal->Problem,
                                          std::move(refusal->Detail)});
            continue;
        }
        for (Event& event : std::get<std::vector<Event>>(events)) {
            candidates.Events.push_back(std::move(event));
        }
    }
    return candidates;
}
