#pragma once
// Contacts files (vCard 2.1, 3.0 and 4.0) as the common address books write
// them, read for what makes yearly events: each contact's names, birthday
// and wedding anniversary. All text comes out as UTF-8, whatever the file
// used: UTF-8 with or without a byte-order mark, UTF-16 with one, or in
// version 2.1 a CHARSET of ISO-8859-1 or Windows-1252, with or without
// quoted-printable encoding.
//
// Birthdays: BDAY. Anniversaries: ANNIVERSARY, X-ANNIVERSARY,
// X-MS-ANNIVERSARY, X-EVOLUTION-ANNIVERSARY, and Apple's X-ABDATE when its
// group's label says "Anniversary". The year 1604, which Apple writes for a
// date without a year (with or without X-APPLE-OMIT-YEAR), and the year 0000
// mean no year.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcard_date.h"

enum class ContactDateKind { Birthday, Anniversary };

struct ContactDate {
    ContactDateKind Kind = ContactDateKind::Birthday;
    std::optional<VCardDate> Date;  // nothing when the value is no date that can be read
    std::string Written;            // the value as the file has it, for telling the user

    friend bool operator==(const ContactDate&, const ContactDate&) = default;
};

struct Contact {
    std::string FamilyName{};     // N's family names, joined by spaces
    std::string GivenName{};      // N's given names, joined by spaces
    std::string FormattedName{};  // FN
    // False when a name is written in a character set not read here, or
    // holds bytes that are not valid in its character set.
    bool NamesReadable = true;
    std::vector<ContactDate> Dates{};  // the birthday, then the anniversary; each at most once
    // What else tells a contact apart, for naming one that has no name: the
    // first organisation name (ORG), e-mail address (EMAIL) and telephone
    // number (TEL); each empty when absent or unreadable.
    std::string Organization{};
    std::string Email{};
    std::string Telephone{};

    friend bool operator==(const Contact&, const Contact&) = default;
};

enum class VCardProblem {
    NotAContactsFile,  // no contact in it at all
    CutShort,          // a contact begins and never ends
};

struct VCardContents {
    std::vector<Contact> Contacts;
    std::optional<VCardProblem> Problem;  // when set, Contacts is not to be used
};

VCardContents ReadVCards(std::string_view bytes);
