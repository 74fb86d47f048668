#pragma once
// The events that contacts make: a birthday becomes the description
// "Birthday", an anniversary "Wedding Anniversary"; the first name is the
// given name(s), the last name the family name, both taken from the
// formatted name (all but its last word, and its last word) when the
// structured name lacks either. A contact gives its events only when all of
// them can be stored unchanged; otherwise it is skipped whole, with the
// reason, and nothing of it is guessed or cut. A skipped contact is named
// as the file writes it (UTF-8); one without a name by its organisation,
// e-mail address or telephone number, else by its place in its file.

#include <string_view>
#include <vector>

#include "code_page.h"
#include "import_checks.h"
#include "vcard_reader.h"

inline constexpr std::string_view kBirthdayDescription = "Birthday";
inline constexpr std::string_view kAnniversaryDescription = "Wedding Anniversary";

// `contacts` are those of the file `fileName`, in its order.
ImportCandidates CandidatesFromContacts(const std::vector<Contact>& contacts,
                                        const CodePage& codePage, std::string_view fileName);
