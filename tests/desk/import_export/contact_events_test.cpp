// Which events contacts make, which contacts are skipped and why, and the
// checks every imported event passes. The code page is ISO-8859-1, which
// holds "Zoë" and "Jörg Müller" but not "Żak".
#include "contact_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock.h"
#include "import_checks.h"
#include "latin1_code_page.h"
#include "vcard_reader.h"

namespace {

// The pinned day: a birthday on it is accepted, and one a day later is a future date.
const LocalDateTime kToday{2026, 6, 15, 12, 0, 0};

// written is the date as the file wrote it; it becomes the skip's detail, as in the "tomorrow"
// case.
ContactDate Birthday(std::optional<int> year, int month, int day, std::string written = "") {
    return {ContactDateKind::Birthday, VCardDate{year, month, day}, std::move(written)};
}
ContactDate Anniversary(std::optional<int> year, int month, int day) {
    return {ContactDateKind::Anniversary, VCardDate{year, month, day}, ""};
}
// A date that did not parse: only its written text is left, and it is reported as the
// UnreadableDate detail.
ContactDate NoDate(std::string written) {
    return {ContactDateKind::Birthday, std::nullopt, std::move(written)};
}

// When no formatted name is given, one is built from the given and family names; skip reports name
// the contact by it, as "Carl Dee" shows.
Contact Named(std::string family, std::string given, std::vector<ContactDate> dates,
              std::string formatted = "") {
    if (formatted.empty() && !given.empty()) formatted = given + " " + family;
    return {.FamilyName = std::move(family),
            .GivenName = std::move(given),
            .FormattedName = std::move(formatted),
            .Dates = std::move(dates)};
}
// With only a formatted name, the cases show the last word becoming the last name and the rest the
// first name, with the outer spaces trimmed and the inner ones kept ("Mary  Ann").
Contact Formatted(std::string formatted, std::vector<ContactDate> dates) {
    return {.FormattedName = std::move(formatted), .Dates = std::move(dates)};
}
// These three fields name a nameless contact in skip reports; the cases show the organisation
// chosen over the e-mail, and the e-mail over the telephone.
Contact Clues(Contact contact, std::string organization, std::string email, std::string telephone) {
    contact.Organization = std::move(organization);
    contact.Email = std::move(email);
    contact.Telephone = std::move(telephone);
    return contact;
}

// The arguments come last name first, unlike the Event fields.
Event Made(std::string last, std::string first, std::string description, int month, int day,
           int year) {
    return {.FirstName = std::move(first),
            .LastName = std::move(last),
            .Description = std::move(description),
            .Month = month,
            .Day = day,
            .Year = year};
}

struct ContactCase {
    std::string_view Name;
    Contact Given;
    std::vector<Event> Events;
    std::vector<SkippedItem> Skipped;
};

std::vector<ContactCase> ContactCases() {
    // Plain ASCII names, but marked as unreadable, so the contact is skipped as UnreadableText by
    // that flag alone.
    Contact unreadable = Named("Zak", "Zoe", {Birthday(1991, 11, 5)});
    unreadable.NamesReadable = false;
    // Per the cases, a contact with no dates at all is skipped as NoDate even without a name; a
    // missing name comes before an unreadable date; and one bad date skips the whole contact, its
    // good birthday too.
    return {
        {"a birthday and an anniversary",
         Named("Lee", "Ann", {Birthday(1970, 3, 7), Anniversary(2001, 6, 16)}),
         {Made("Lee", "Ann", "Birthday", 3, 7, 1970),
          Made("Lee", "Ann", "Wedding Anniversary", 6, 16, 2001)},
         {}},
        {"no year",
         Named("Brown", "Bob", {Birthday(std::nullopt, 4, 12)}),
         {Made("Brown", "Bob", "Birthday", 4, 12, NoYear)},
         {}},
        {"29 February without a year",
         Named("Leap", "Lea", {Birthday(std::nullopt, 2, 29)}),
         {Made("Leap", "Lea", "Birthday", 2, 29, NoYear)},
         {}},
        {"several given names",
         Named("Lee", "Ann Marie", {Birthday(1970, 3, 7)}),
         {Made("Lee", "Ann Marie", "Birthday", 3, 7, 1970)},
         {}},
        {"only a formatted name",
         Formatted("Eve Stone", {Birthday(std::nullopt, 12, 24)}),
         {Made("Stone", "Eve", "Birthday", 12, 24, NoYear)},
         {}},
        {"a formatted name of three words",
         Formatted(" Mary  Ann Stone ", {Birthday(1980, 1, 2)}),
         {Made("Stone", "Mary  Ann", "Birthday", 1, 2, 1980)},
         {}},
        {"a family name without a given name",
         Contact{
             .FamilyName = "Stone", .FormattedName = "Eve Stone", .Dates = {Birthday(1980, 1, 2)}},
         {Made("Stone", "Eve", "Birthday", 1, 2, 1980)},
         {}},
        {"a name the code page holds",
         Named("M\xC3\xBCller", "J\xC3\xB6rg", {Birthday(1972, 2, 29)}),
         {Made("M\xFCller", "J\xF6rg", "Birthday", 2, 29, 1972)},
         {}},
        {"today",
         Named("Day", "Tod", {Birthday(2026, 6, 15)}),
         {Made("Day", "Tod", "Birthday", 6, 15, 2026)},
         {}},

        {"no date", Named("Dee", "Carl", {}), {}, {{"Carl Dee", ImportProblem::NoDate, ""}}},
        // Without a name, a contact is named by what the user can find it by.
        {"no name and no date, nothing else",
         Formatted("", {}),
         {},
         {{"contact 1 in family.vcf", ImportProblem::NoDate, ""}}},
        {"no name, an organisation",
         Clues(Formatted("", {Birthday(1980, 1, 2)}), "Contoso", "ann@example.com", "555 0100"),
         {},
         {{"contact with organisation Contoso", ImportProblem::NoName, ""}}},
        {"no name, an e-mail address",
         Clues(Formatted("", {}), "", "ann@example.com", "555 0100"),
         {},
         {{"contact with e-mail ann@example.com", ImportProblem::NoDate, ""}}},
        {"no name, a telephone number",
         Clues(Formatted("", {NoDate("soon")}), "", "", "555 0100"),
         {},
         {{"contact with telephone 555 0100", ImportProblem::NoName, ""}}},
        {"no name, a name outside the code page as its organisation",
         Clues(Formatted("", {}),
               "\xC5\xBB"
               "ak & Co",
               "", ""),
         {},
         {{"contact with organisation \xC5\xBB"
           "ak & Co",
           ImportProblem::NoDate, ""}}},
        {"one word only",
         Formatted("Madonna", {Birthday(1958, 8, 16)}),
         {},
         {{"Madonna", ImportProblem::NoName, ""}}},
        {"characters the code page lacks",
         Named("\xC5\xBB"
               "ak",
               "Zo\xC3\xAB", {Birthday(1991, 11, 5)}),
         {},
         {{"Zo\xC3\xAB \xC5\xBB"
           "ak",
           ImportProblem::NotInCodePage, ""}}},
        {"a name in a character set that cannot be read",
         unreadable,
         {},
         {{"Zoe Zak", ImportProblem::UnreadableText, ""}}},
        {"a comma",
         Named("Lee, Jr.", "Carl", {Birthday(1950, 5, 5)}),
         {},
         {{"Carl Lee, Jr.", ImportProblem::CommaOrLineBreak, ""}}},
        {"a line break",
         Named("Lee", "Ann\nMarie", {Birthday(1950, 5, 5)}, "Ann"),
         {},
         {{"Ann", ImportProblem::CommaOrLineBreak, ""}}},
        {"a tab",
         Named("Lee", "Ann\tMarie", {Birthday(1950, 5, 5)}, "Ann"),
         {},
         {{"Ann", ImportProblem::ControlCharacter, ""}}},
        {"a name of 256 characters",
         Named(std::string(256, 'L'), "Ann", {Birthday(1950, 5, 5)}, "Ann L."),
         {},
         {{"Ann L.", ImportProblem::TooLong, ""}}},
        {"tomorrow",
         Named("Morrow", "Tom", {Birthday(2026, 6, 16, "2026-06-16")}),
         {},
         {{"Tom Morrow", ImportProblem::FutureDate, "2026-06-16"}}},
        {"an unreadable date",
         Named("Lee", "Ann", {NoDate("1970-02-31")}),
         {},
         {{"Ann Lee", ImportProblem::UnreadableDate, "1970-02-31"}}},
        {"a good birthday and an unreadable anniversary",
         Named("Lee", "Ann", {Birthday(1970, 3, 7), NoDate("sometime")}),
         {},
         {{"Ann Lee", ImportProblem::UnreadableDate, "sometime"}}},
        {"an unreadable date shown as written",
         Named("Lee", "Ann",
               {NoDate("\xE2\x80\x9C"
                       "circa\xE2\x80\x9D")}),
         {},
         {{"Ann Lee", ImportProblem::UnreadableDate,
           "\xE2\x80\x9C"
           "circa\xE2\x80\x9D"}}},
    };
}

// Each contact goes in alone, so ItemsRead is 1 and the fallback name is "contact 1 in
// family.vcf".
TEST(ContactEvents, EachContactGivesAllItsEventsOrIsSkippedWithTheReason) {
    const PinnedClock today(kToday);
    for (const ContactCase& c : ContactCases()) {
        const ImportCandidates candidates =
            CandidatesFromContacts({c.Given}, Latin1CodePage(), "family.vcf");
        EXPECT_EQ(candidates.ItemsRead, 1) << c.Name;
        EXPECT_EQ(candidates.Events, c.Events) << c.Name;
        EXPECT_EQ(candidates.Skipped, c.Skipped) << c.Name;
    }
}

// Version 3.0 and 4.0 cards; --1105 is read as month 11, day 5 with no year, and the fourth card,
// which has a date but no name, is named by its place in the file.
TEST(ContactEvents, AWholeFileKeepsTheContactsOrder) {
    const PinnedClock today(kToday);
    const VCardContents file = ReadVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nBDAY:1970-03-07\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carl Dee\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Zak;Zo\xC3\xAB;;;\r\nBDAY:--1105\r\n"
        "ANNIVERSARY:20150808\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nBDAY:--1105\r\nEND:VCARD\r\n");
    ASSERT_EQ(file.Problem, std::nullopt);
    const ImportCandidates candidates =
        CandidatesFromContacts(file.Contacts, Latin1CodePage(), "family.vcf");
    // ItemsRead counts every contact read, the skipped ones included.
    EXPECT_EQ(candidates.ItemsRead, 4);
    EXPECT_EQ(candidates.Events,
              (std::vector<Event>{Made("Lee", "Ann", "Birthday", 3, 7, 1970),
                                  Made("Zak", "Zo\xEB", "Birthday", 11, 5, NoYear),
                                  Made("Zak", "Zo\xEB", "Wedding Anniversary", 8, 8, 2015)}));
    EXPECT_EQ(candidates.Skipped,
              (std::vector<SkippedItem>{{"Carl Dee", ImportProblem::NoDate, ""},
                                        {"contact 4 in family.vcf", ImportProblem::NoName, ""}}));
}

TEST(ImportChecks, EveryImportedEventPassesTheEditorsChecks) {
    const PinnedClock today(kToday);
    struct Case {
        std::string_view Name;
        Event Given;
        std::optional<ImportProblem> Problem;
        std::string Detail;
    };
    // The rules shown: 255 characters pass and 256 do not; a CR counts as a line break, while NUL
    // and DEL count as control characters; year 0 passes; a negative year and day 0 get the
    // editor's own refusal text as their detail.
    const Case cases[] = {
        {"an event the editor takes", Made("Lee", "Ann", "Birthday", 3, 7, 1970), {}, ""},
        {"year 0", Made("Lee", "Ann", "Birthday", 3, 7, 0), {}, ""},
        {"255 characters", Made(std::string(255, 'L'), "Ann", "Birthday", 3, 7, 1970), {}, ""},
        {"bytes above 0x7F", Made("M\xFCller", "J\xF6rg", "Birthday", 3, 7, 1970), {}, ""},
        {"no first name", Made("Lee", "", "Birthday", 3, 7, 1970), ImportProblem::NoName, ""},
        {"no description", Made("Lee", "Ann", "", 3, 7, 1970), ImportProblem::NoName, ""},
        {"256 characters", Made("Lee", "Ann", std::string(256, 'd'), 3, 7, 1970),
         ImportProblem::TooLong, ""},
        {"a comma in the description", Made("Lee", "Ann", "Birthday, 50th", 3, 7, 1970),
         ImportProblem::CommaOrLineBreak, ""},
        {"a CR", Made("Lee\r", "Ann", "Birthday", 3, 7, 1970), ImportProblem::CommaOrLineBreak, ""},
        {"a NUL", Made(std::string("Lee\0", 4), "Ann", "Birthday", 3, 7, 1970),
         ImportProblem::ControlCharacter, ""},
        {"DEL", Made("Lee\x7F", "Ann", "Birthday", 3, 7, 1970), ImportProblem::ControlCharacter,
         ""},
        {"tomorrow", Made("Lee", "Ann", "Birthday", 6, 16, 2026), ImportProblem::FutureDate, ""},
        {"next year", Made("Lee", "Ann", "Birthday", 1, 1, 2027), ImportProblem::FutureDate, ""},
        {"a negative year", Made("Lee", "Ann", "Birthday", 3, 7, -5),
         ImportProblem::RefusedByEditor, "Invalid Year Entered"},
        {"day 0", Made("Lee", "Ann", "Birthday", 3, 0, 1970), ImportProblem::RefusedByEditor,
         "Please choose a day"},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckImportedEvent(c.Given);
        // Asserted so that the dereference of c.Problem below is reached only when both sides have
        // a problem.
        ASSERT_EQ(refusal.has_value(), c.Problem.has_value()) << c.Name;
        if (!refusal) continue;
        EXPECT_EQ(refusal->Problem, *c.Problem) << c.Name;
        EXPECT_EQ(refusal->Detail, c.Detail) << c.Name;
    }
}

// Events from another events file pass the same checks; "Rita\t" with year -1 is skipped as
// ControlCharacter, so the character check comes before the editor's year check.
TEST(ImportChecks, AnotherEventsFilesEventsAreCheckedToo) {
    const PinnedClock today(kToday);
    const ImportCandidates candidates = CandidatesFromEventsFile(
        {Made("Lee", "Ann", "Birthday", 3, 7, 1970), Made("Roe", "Rita\t", "Birthday", 1, 2, -1),
         Made("Smith", "Robert", "Wedding Anniversary", 12, 25, NoYear),
         Made("M\xFCller", "J\xF6rg", "Birthday", 7, 7, 2030)},
        Latin1CodePage());
    EXPECT_EQ(candidates.ItemsRead, 4);
    EXPECT_EQ(candidates.Events,
              (std::vector<Event>{Made("Lee", "Ann", "Birthday", 3, 7, 1970),
                                  Made("Smith", "Robert", "Wedding Anniversary", 12, 25, NoYear)}));
    // Skips from an events file are named "First Last (Description)", with the Latin-1 name bytes
    // given back as UTF-8.
    EXPECT_EQ(candidates.Skipped,
              (std::vector<SkippedItem>{
                  {"Rita\t Roe (Birthday)", ImportProblem::ControlCharacter, ""},
                  {"J\xC3\xB6rg M\xC3\xBCller (Birthday)", ImportProblem::FutureDate, ""}}));
}

}  // namespace
