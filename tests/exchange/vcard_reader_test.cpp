// The contacts file reader on small files written the way the common address
// books write them, and on broken and hostile ones.
#include "vcard_reader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "unicode_text.h"
#include "vcard_date.h"
#include "vcard_lines.h"

namespace {

// Ends every line, the last one too, with `end`; passing "\n" gives a file with LF line ends.
std::string Joined(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n") {
    std::string text;
    for (const std::string_view line : lines)
        text.append(line).append(end);
    return text;
}

// Calls Next until it gives nothing, collecting each logical line after unfolding.
std::vector<std::string> AllLines(std::string_view text) {
    VCardLineReader reader(text);
    std::vector<std::string> lines;
    while (const auto line = reader.Next())
        lines.push_back(*line);
    return lines;
}

// `written` is the date's text as the file holds it, kept even when the date read has no year, as
// with 1604-04-12.
ContactDate Birthday(std::optional<int> year, int month, int day, std::string written) {
    return {ContactDateKind::Birthday, VCardDate{year, month, day}, std::move(written)};
}
ContactDate Anniversary(std::optional<int> year, int month, int day, std::string written) {
    return {ContactDateKind::Anniversary, VCardDate{year, month, day}, std::move(written)};
}
// A date that could not be read keeps only its kind and its text.
ContactDate Unreadable(ContactDateKind kind, std::string written) {
    return {kind, std::nullopt, std::move(written)};
}

// Family name first; the organisation, e-mail and telephone stay empty unless With sets them.
Contact Person(std::string family, std::string given, std::string formatted,
               std::vector<ContactDate> dates) {
    return {.FamilyName = std::move(family),
            .GivenName = std::move(given),
            .FormattedName = std::move(formatted),
            .Dates = std::move(dates)};
}

// The same contact with its organisation, e-mail address and telephone number.
Contact With(Contact contact, std::string organization, std::string email, std::string telephone) {
    contact.Organization = std::move(organization);
    contact.Email = std::move(email);
    contact.Telephone = std::move(telephone);
    return contact;
}

// The text as a UTF-16 file holds it: little-endian, after its byte-order mark.
std::string Utf16File(std::u16string_view text) {
    // The little-endian byte-order mark, then each 16-bit unit as its low byte followed by its
    // high byte, so u'A' gives 41 00.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// --- Text encodings ---------------------------------------------------------

TEST(UnicodeText, ValidUtf8IsToldFromBrokenBytes) {
    struct Case {
        std::string_view Bytes;
        bool Valid;
    };
    // Overlong forms, surrogates, values above U+10FFFF, a lone continuation byte and a sequence
    // cut short are all invalid; an embedded NUL is valid.
    const Case cases[] = {
        {"", true},
        {"Ann", true},
        {"Zo\xC3\xAB \xC5\xBB"
         "ak",
         true},                                   // Zoë Żak
        {"\xE2\x82\xAC \xF0\x9F\x8E\x82", true},  // € and a cake, four bytes
        {"Zo\xEB", false},                        // Latin-1 ë
        {"\xC3", false},                          // cut short
        {"\xC0\xAF", false},                      // overlong "/"
        {"\xE0\x80\xAF", false},                  // overlong, three bytes
        {"\xED\xA0\x80", false},                  // a surrogate
        {"\xF4\x90\x80\x80", false},              // above U+10FFFF
        {"\x80", false},                          // a lone continuation byte
        {std::string_view("a\0b", 3), true},      // NUL is a character
    };
    for (const Case& c : cases) {
        // PrintToString shows the bytes escaped when a case fails.
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << testing::PrintToString(c.Bytes);
    }
}

TEST(UnicodeText, OlderEncodingsBecomeUtf8) {
    EXPECT_EQ(Latin1ToUtf8("J\xF6rg M\xFCller"), "J\xC3\xB6rg M\xC3\xBCller");
    // Windows-1252 gives characters to bytes 0x80 to 0x9F, where Latin-1 has control codes; above
    // them the two agree, as the next line shows.
    EXPECT_EQ(Windows1252ToUtf8("\x80 \x8A\x9F"), "\xE2\x82\xAC \xC5\xA0\xC5\xB8");  // € Š Ÿ
    EXPECT_EQ(Windows1252ToUtf8("J\xF6rg"), "J\xC3\xB6rg");
    // One byte with no character makes the whole conversion fail rather than leaving a gap.
    EXPECT_EQ(Windows1252ToUtf8("a\x81"), std::nullopt);  // no character has this byte
    // The flag picks big-endian, so the same two units in either byte order give the same UTF-8.
    EXPECT_EQ(Utf16ToUtf8(std::string_view("A\0\xEB\0", 4), false), "A\xC3\xAB");
    EXPECT_EQ(Utf16ToUtf8(std::string_view("\0A\0\xEB", 4), true), "A\xC3\xAB");
    // A high and low surrogate pair combines into one four-byte sequence.
    EXPECT_EQ(Utf16ToUtf8(std::string_view("\x3C\xD8\x82\xDF", 4), false), "\xF0\x9F\x8E\x82");
    // What is no UTF-16 becomes bytes that are no UTF-8, there and nowhere else.
    const auto unpaired = Utf16ToUtf8(std::string_view("A\0\x3C\xD8"
                                                       "B\0",
                                                       6),
                                      false);
    // The lone high surrogate becomes invalid bytes between A and B, which come through unchanged.
    EXPECT_TRUE(unpaired.starts_with("A") && unpaired.ends_with("B")) << unpaired;
    EXPECT_FALSE(IsValidUtf8(unpaired));
    // A low surrogate that comes first stands alone, and the valid pair after it still converts.
    const auto lowFirst = Utf16ToUtf8(std::string_view("\x00\xDC\x3C\xD8\x82\xDF", 6), false);
    EXPECT_TRUE(lowFirst.ends_with("\xF0\x9F\x8E\x82")) << lowFirst;  // the pair after it is kept
    EXPECT_FALSE(IsValidUtf8(lowFirst.substr(0, lowFirst.size() - 4)));
    // With an odd byte count, the unit A converts and the leftover byte becomes invalid UTF-8.
    const auto odd = Utf16ToUtf8(std::string_view("A\0B", 3), false);
    EXPECT_TRUE(odd.starts_with("A")) << odd;
    EXPECT_FALSE(IsValidUtf8(odd));
}

// --- Lines and properties ---------------------------------------------------

TEST(VCardLines, UnfoldAndEndAtAnyLineEnd) {
    struct Case {
        std::string_view Name;
        std::string Text;
        std::vector<std::string> Lines;
    };
    // Folding removes the line end and one space or tab, so "  two" keeps a space. A trailing "="
    // joins the next line only when the property is quoted-printable, whether ENCODING says so or
    // the bare 2.1 parameter does, even on a folded parameter line. Such a join never swallows an
    // END:VCARD line. CR CR LF is one line end, and byte-order marks at a line's start are
    // dropped.
    const Case cases[] = {
        {"CR LF", "A:1\r\nB:2\r\n", {"A:1", "B:2"}},
        {"lone LF, no last line end", "A:1\nB:2", {"A:1", "B:2"}},
        {"lone CR", "A:1\rB:2\r", {"A:1", "B:2"}},
        {"folded with a space and a tab",
         "NOTE:one\r\n  two\r\n\tthree\r\nB:2\r\n",
         {"NOTE:one twothree", "B:2"}},
        {"blank lines stay blank", "A:1\r\n\r\nB:2\r\n", {"A:1", "", "B:2"}},
        {"a quoted-printable soft line break",
         "LABEL;ENCODING=QUOTED-PRINTABLE:1 Main St=0D=0A=\r\nSpringfield\r\nB:2\r\n",
         {"LABEL;ENCODING=QUOTED-PRINTABLE:1 Main St=0D=0ASpringfield", "B:2"}},
        {"an \"=\" at the end of a plain value is no soft break",
         "NOTE:a=\r\nB:2\r\n",
         {"NOTE:a=", "B:2"}},
        {"the bare 2.1 parameter",
         "N;QUOTED-PRINTABLE:=C3=\n=A9;x\n",
         {"N;QUOTED-PRINTABLE:=C3=A9;x"}},
        {"a soft line break before a line that starts with a space keeps the space",
         "N;ENCODING=QUOTED-PRINTABLE:Lee;Ann=\r\n Marie=\r\n =41\r\nB:2\r\n",
         {"N;ENCODING=QUOTED-PRINTABLE:Lee;Ann Marie =41", "B:2"}},
        {"a soft line break on the last property leaves the card's end alone",
         "NOTE;QUOTED-PRINTABLE:see you=\r\nEND:VCARD\r\nBEGIN:VCARD\r\n"
         "NOTE;QUOTED-PRINTABLE:x=\r\nend:vcard \r\n",
         {"NOTE;QUOTED-PRINTABLE:see you=", "END:VCARD", "BEGIN:VCARD",
          "NOTE;QUOTED-PRINTABLE:x=", "end:vcard "}},
        {"the encoding on a folded parameter line",
         "FN;CHARSET=UTF-8;\r\n ENCODING=QUOTED-PRINTABLE:Ren=C3=\r\n=A9\r\nB:2\r\n",
         {"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ren=C3=A9", "B:2"}},
        {"CR CR LF is one line end",
         "N:Leeward-Smith;Ann-Mari\r\r\n e;;;\r\r\nB:2\r\r\n",
         {"N:Leeward-Smith;Ann-Marie;;;", "B:2"}},
        {"a byte-order mark at the start of a line",
         "A:1\r\n\xEF\xBB\xBF"
         "B:2\r\n\xEF\xBB\xBF\xEF\xBB\xBF"
         "C:3\r\n",
         {"A:1", "B:2", "C:3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllLines(c.Text), c.Lines) << c.Name;
}

TEST(VCardLines, PropertiesWithGroupsParametersAndQuotes) {
    // The group before the dot is split off, the name comes back upper case, and parameters match
    // regardless of case.
    const auto abdate = ParseVCardProperty("item1.X-ABDATE;type=pref:2005-06-01");
    ASSERT_TRUE(abdate);
    EXPECT_EQ(abdate->Group, "item1");
    EXPECT_EQ(abdate->Name, "X-ABDATE");
    EXPECT_TRUE(abdate->HasParameterValue("TYPE", "PREF"));
    EXPECT_EQ(abdate->Value, "2005-06-01");

    // Bare 2.1 parameters such as HOME and Voice count as TYPE values, and a comma list is split,
    // so cell and text are each a TYPE.
    const auto tel = ParseVCardProperty("tel;HOME;Voice;type=cell,text:+1 555:0100");
    ASSERT_TRUE(tel);
    EXPECT_EQ(tel->Name, "TEL");
    EXPECT_TRUE(tel->HasParameterValue("TYPE", "home"));
    EXPECT_TRUE(tel->HasParameterValue("TYPE", "text"));
    EXPECT_EQ(tel->Value, "+1 555:0100");  // only the first colon ends the parameters

    // A quoted parameter value may hold colons and semicolons; the quotes are removed, and the
    // value begins after the first unquoted colon.
    const auto quoted = ParseVCardProperty("BDAY;X-NOTE=\"a:b;c\";VALUE=date:1970-03-07");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->Parameter("X-NOTE"), "a:b;c");
    EXPECT_EQ(quoted->Parameter("VALUE"), "date");
    EXPECT_EQ(quoted->Value, "1970-03-07");

    // The bare QUOTED-PRINTABLE parameter reads as ENCODING=QUOTED-PRINTABLE.
    const auto bare = ParseVCardProperty("N;CHARSET=UTF-8;QUOTED-PRINTABLE:x");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Parameter("ENCODING"), "QUOTED-PRINTABLE");

    // No colon, an empty name, an unclosed quote or a space in the name each give no property.
    for (const std::string_view notAProperty :
         {"", "no colon at all", ":value without a name", "N;\"unclosed:x", "BAD NAME:x"}) {
        EXPECT_EQ(ParseVCardProperty(notAProperty), std::nullopt) << notAProperty;
    }
}

// --- Dates --------------------------------------------------------------------

TEST(VCardDates, EveryFormAddressBooksWrite) {
    struct Case {
        std::string_view Text;
        std::optional<VCardDate> Date;
    };
    // Basic and extended forms are read, with any time and zone ignored and surrounding spaces
    // trimmed; --MMDD and --MM-DD have no year. 29 February counts only in leap years, so 1900
    // fails while 1996 and 2000 pass, and every day must exist in its month.
    const Case cases[] = {
        {"19700307", VCardDate{1970, 3, 7}},
        {"1970-03-07", VCardDate{1970, 3, 7}},
        {"1970-03-07T00:00:00Z", VCardDate{1970, 3, 7}},
        {"19700307T000000", VCardDate{1970, 3, 7}},
        {"1970-03-07T23:00:00-05:00", VCardDate{1970, 3, 7}},  // the day as written
        {" 1970-03-07 ", VCardDate{1970, 3, 7}},
        {"--0307", VCardDate{std::nullopt, 3, 7}},
        {"--03-07", VCardDate{std::nullopt, 3, 7}},
        {"--0229", VCardDate{std::nullopt, 2, 29}},
        {"1996-02-29", VCardDate{1996, 2, 29}},
        {"2000-02-29", VCardDate{2000, 2, 29}},
        {"1604-12-31", VCardDate{1604, 12, 31}},
        // No day that a calendar has.
        {"1970-02-31", std::nullopt},
        {"1970-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"--0230", std::nullopt},
        {"1970-13-01", std::nullopt},
        {"1970-00-10", std::nullopt},
        {"1970-04-31", std::nullopt},
        {"1970-04-00", std::nullopt},
        // No date of these forms.
        {"", std::nullopt},
        {"circa 1800", std::nullopt},
        {"1970-03", std::nullopt},
        {"1970", std::nullopt},
        {"1970-0307", std::nullopt},
        {"197003-07", std::nullopt},
        {"70-03-07", std::nullopt},
        {"1970-03-07 and more", std::nullopt},
        {"--3-7", std::nullopt},
        {"1970/03/07", std::nullopt},
        {"T102200", std::nullopt},
        {"+1970-03-07", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVCardDate(c.Text), c.Date) << c.Text;
    }
}

// --- Address books ------------------------------------------------------------

struct AddressBookCase {
    // Style names the kind of file in failure messages; Contacts lists what ReadVCards must give,
    // in file order.
    std::string_view Style;
    std::string File;
    std::vector<Contact> Contacts;
};

// Each file holds several cards written in one address book's manner. The contacts read must match
// exactly, including dates without a year and fields left empty.
std::vector<AddressBookCase> AddressBookCases() {
    // A grouped X-ABDATE is an anniversary only when its group's label says so, in either case; an
    // Other label drops the date. A 1604 year reads as no year while Written keeps it.
    // Windows-1252 bytes and quoted-printable UTF-8 become UTF-8, and a soft line break joins a
    // name's halves. An N of empty parts leaves the names empty. A text birthday is unreadable,
    // and of two anniversary properties the first counts.
    return {
        {"Google Contacts, vCard 3.0",
         Joined({"BEGIN:VCARD",
                 "VERSION:3.0",
                 "FN:Ann Lee",
                 "N:Lee;Ann;;;",
                 "EMAIL;TYPE=INTERNET;TYPE=HOME:ann@example.com",
                 "TEL;TYPE=CELL:+1 555 0100",
                 "BDAY:1970-03-07",
                 "item1.X-ABDATE:2001-06-16",
                 "item1.X-ABLabel:_$!<Anniversary>!$_",
                 "CATEGORIES:myContacts",
                 "END:VCARD",
                 "BEGIN:VCARD",
                 "VERSION:3.0",
                 "FN:Bob Brown",
                 "N:Brown;Bob;;;",
                 "BDAY:--04-12",
                 "END:VCARD",
                 "BEGIN:VCARD",
                 "VERSION:3.0",
                 "FN:Carl Dee",
                 "N:Dee;Carl;;;",
                 "TEL;TYPE=WORK:+1 555 0102",
                 "END:VCARD"}),
         {With(Person("Lee", "Ann", "Ann Lee",
                      {Birthday(1970, 3, 7, "1970-03-07"), Anniversary(2001, 6, 16, "2001-06-16")}),
               "", "ann@example.com", "+1 555 0100"),
          Person("Brown", "Bob", "Bob Brown", {Birthday(std::nullopt, 4, 12, "--04-12")}),
          With(Person("Dee", "Carl", "Carl Dee", {}), "", "", "+1 555 0102")}},
        {"Apple Contacts, vCard 3.0: 1604 means no year",
         Joined({"BEGIN:VCARD",
                 "VERSION:3.0",
                 "PRODID:-//Apple Inc.//macOS 14.0//EN",
                 "N:Brown;Bob;;;",
                 "FN:Bob Brown",
                 "BDAY;X-APPLE-OMIT-YEAR=1604:1604-04-12",
                 "item1.X-ABDATE;type=pref:2005-06-01",
                 "item1.X-ABLabel:_$!<Anniversary>!$_",
                 "item2.X-ABDATE:2010-01-01",
                 "item2.X-ABLabel:_$!<Other>!$_",
                 "END:VCARD",
                 "BEGIN:VCARD",
                 "VERSION:3.0",
                 "N:Lee;Ann;;;",
                 "FN:Ann Lee",
                 "BDAY;value=date:1604-03-07",
                 "END:VCARD",
                 "BEGIN:VCARD",
                 "VERSION:3.0",
                 "N:Adams;Zoe;;;",
                 "FN:Zoe Adams",
                 "BDAY;value=date:1988-11-30",
                 "item3.X-ABDATE:2012-09-09",
                 "item3.X-ABLabel:anniversary",
                 "END:VCARD"}),
         {Person(
              "Brown", "Bob", "Bob Brown",
              {Birthday(std::nullopt, 4, 12, "1604-04-12"), Anniversary(2005, 6, 1, "2005-06-01")}),
          Person("Lee", "Ann", "Ann Lee", {Birthday(std::nullopt, 3, 7, "1604-03-07")}),
          Person("Adams", "Zoe", "Zoe Adams",
                 {Birthday(1988, 11, 30, "1988-11-30"), Anniversary(2012, 9, 9, "2012-09-09")})}},
        {"Outlook, vCard 2.1 in Windows-1252 with quoted-printable",
         Joined({"BEGIN:VCARD", "VERSION:2.1", "N;LANGUAGE=en-us:Dee;Carl", "FN:Carl Dee",
                 "ORG:Contoso", "TEL;WORK;VOICE:(555) 555-0102",
                 "LABEL;WORK;PREF;ENCODING=QUOTED-PRINTABLE:1 Main St=0D=0A=", "Springfield  12345",
                 "BDAY:19650923", "X-MS-ANNIVERSARY:19900512",
                 "EMAIL;PREF;INTERNET:carl@example.com", "REV:20240101T120000Z", "END:VCARD",
                 "BEGIN:VCARD", "VERSION:2.1",
                 "N;LANGUAGE=de;CHARSET=Windows-1252:M\xFCller;J\xF6rg",
                 "FN;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:J=F6rg M=FCller",
                 "BDAY:19720229", "END:VCARD"}),
         {With(Person("Dee", "Carl", "Carl Dee",
                      {Birthday(1965, 9, 23, "19650923"), Anniversary(1990, 5, 12, "19900512")}),
               "Contoso", "carl@example.com", "(555) 555-0102"),
          Person("M\xC3\xBCller", "J\xC3\xB6rg", "J\xC3\xB6rg M\xC3\xBCller",
                 {Birthday(1972, 2, 29, "19720229")})}},
        {"Android, vCard 2.1 in UTF-8 quoted-printable with soft line breaks",
         Joined({"BEGIN:VCARD", "VERSION:2.1",
                 "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=B6rg;;;",
                 "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=B6rg=20M=C3=BC=", "ller",
                 "TEL;CELL:5550103", "BDAY:1982-01-15", "END:VCARD", "BEGIN:VCARD", "VERSION:2.1",
                 "N:;;;;", "FN:Eve Stone", "BDAY:--1224", "END:VCARD"},
                "\n"),
         {With(Person("M\xC3\xBCller", "J\xC3\xB6rg", "J\xC3\xB6rg M\xC3\xBCller",
                      {Birthday(1982, 1, 15, "1982-01-15")}),
               "", "", "5550103"),
          Person("", "", "Eve Stone", {Birthday(std::nullopt, 12, 24, "--1224")})}},
        {"Thunderbird, vCard 4.0",
         Joined({"BEGIN:VCARD",
                 "VERSION:4.0",
                 "PRODID:-//Mozilla.org/NONSGML Thunderbird//EN",
                 "N:Zak;Zoe;;;",
                 "FN:Zoe Zak",
                 "EMAIL;PREF=1:zoe@example.com",
                 "BDAY;VALUE=DATE:19911105",
                 "ANNIVERSARY;VALUE=DATE:20150808",
                 "UID:2a3c9e5f-0000-4000-8000-000000000001",
                 "END:VCARD",
                 "BEGIN:VCARD",
                 "VERSION:4.0",
                 "N:Old;Olga;;;",
                 "FN:Olga Old",
                 "BDAY;VALUE=DATE:--0101",
                 "END:VCARD",
                 "BEGIN:VCARD",
                 "VERSION:4.0",
                 "N:Smith;Sam;;;",
                 "FN:Sam Smith",
                 "BDAY;VALUE=text:circa 1800",
                 "END:VCARD"}),
         {With(Person("Zak", "Zoe", "Zoe Zak",
                      {Birthday(1991, 11, 5, "19911105"), Anniversary(2015, 8, 8, "20150808")}),
               "", "zoe@example.com", ""),
          Person("Old", "Olga", "Olga Old", {Birthday(std::nullopt, 1, 1, "--0101")}),
          Person("Smith", "Sam", "Sam Smith",
                 {Unreadable(ContactDateKind::Birthday, "circa 1800")})}},
        {"Evolution, vCard 3.0 with X-ANNIVERSARY and X-EVOLUTION-ANNIVERSARY",
         Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "FN:Ann Lee",
                 "X-EVOLUTION-ANNIVERSARY:2001-06-16", "X-ANNIVERSARY:1999-01-01", "END:VCARD",
                 "BEGIN:VCARD", "VERSION:3.0", "N:Roe;Rita;;;", "FN:Rita Roe",
                 "X-ANNIVERSARY:1999-01-02", "END:VCARD"}),
         {Person("Lee", "Ann", "Ann Lee", {Anniversary(2001, 6, 16, "2001-06-16")}),
          Person("Roe", "Rita", "Rita Roe", {Anniversary(1999, 1, 2, "1999-01-02")})}},
    };
}

TEST(VCardReader, ReadsEachAddressBooksStyle) {
    for (const AddressBookCase& c : AddressBookCases()) {
        // Problem must be empty, and the contacts must be equal in number, order and every field.
        const VCardContents contents = ReadVCards(c.File);
        EXPECT_EQ(contents.Problem, std::nullopt) << c.Style;
        EXPECT_EQ(contents.Contacts, c.Contacts) << c.Style;
    }
}

TEST(VCardReader, TheSpellingsOfOneContactAllReadAlike) {
    const Contact annLee = Person("Lee", "Ann", "Ann Lee", {Birthday(1970, 3, 7, "1970-03-07")});
    const std::string plain = Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "FN:Ann Lee",
                                      "BDAY:1970-03-07", "END:VCARD"});
    struct Case {
        std::string_view Name;
        std::string File;
    };
    // Every spelling must give only Ann Lee's contact. Line ends, folds, a byte-order mark,
    // lower-case names and spaces around values change nothing. A second BDAY, N or FN is passed
    // over, and an AGENT card inside keeps its own birthday out. Text or a stray END outside the
    // cards is ignored.
    const Case cases[] = {
        {"CR LF", plain},
        {"LF", Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "FN:Ann Lee",
                       "BDAY:1970-03-07", "END:VCARD"},
                      "\n")},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + plain},
        {"CR CR LF, folded", Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;A", " nn;;;", "FN:Ann Le",
                                     " e", "BDAY:1970-03-07", "END:VCARD"},
                                    "\r\r\n")},
        {"lower case", Joined({"begin:vcard", "version:3.0", "n:Lee;Ann;;;", "fn:Ann Lee",
                               "bday:1970-03-07", "end:vcard"})},
        {"folded everywhere", Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Le", " e;A", "\tnn;;;",
                                      "FN:Ann", "  Lee", "BDAY:1970-", " 03-07", "END:VCARD"})},
        {"spaces around the values", Joined({"BEGIN:VCARD", "VERSION:3.0", "N: Lee ; Ann ;;;",
                                             "FN: Ann Lee ", "BDAY: 1970-03-07 ", "END:VCARD "})},
        {"BDAY;VALUE=date with a time",
         Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "FN:Ann Lee",
                 "BDAY;VALUE=date:1970-03-07", "END:VCARD"})},
        {"a second BDAY and N are ignored",
         Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "FN:Ann Lee", "BDAY:1970-03-07",
                 "BDAY:1980-01-01", "N:Other;Name;;;", "FN:Other Name", "END:VCARD"})},
        {"a card inside the card (2.1 AGENT)",
         Joined({"BEGIN:VCARD", "VERSION:2.1", "N:Lee;Ann", "FN:Ann Lee", "AGENT:", "BEGIN:VCARD",
                 "VERSION:2.1", "N:Agent;Secret", "BDAY:19500101", "END:VCARD", "BDAY:1970-03-07",
                 "END:VCARD"})},
        {"text outside the cards", "Exported contacts\r\n\r\n" + plain + "END:VCARD\r\n\r\n"},
        {"UTF-16 with its byte-order mark",
         [&] {
             // Pairing each byte with a zero high byte makes UTF-16LE only because the plain card
             // is all ASCII.
             std::string wide = "\xFF\xFE";
             for (const char c : plain)
                 wide.append({c, '\0'});
             return wide;
         }()},
    };
    for (const Case& c : cases) {
        const VCardContents contents = ReadVCards(c.File);
        EXPECT_EQ(contents.Problem, std::nullopt) << c.Name;
        EXPECT_EQ(contents.Contacts, std::vector<Contact>{annLee}) << c.Name;
    }
}

TEST(VCardReader, NamesAreUnescapedAndListsJoined) {
    struct Case {
        std::string_view Name;
        std::string Version;
        std::string NLine;
        std::string FNLine;
        std::string Family, Given, Formatted;
    };
    // In 3.0 and 4.0 a comma splits a name list whose entries join with a space, and empty entries
    // drop out; 2.1 has no lists, so its comma stays. An escaped comma or semicolon stays as the
    // character, \n becomes a line break, and a backslash with nothing after it is kept.
    const Case cases[] = {
        {"several given names", "3.0", "N:Lee;Ann,Marie;;;", "FN:Ann Marie Lee", "Lee", "Ann Marie",
         "Ann Marie Lee"},
        {"an escaped comma stays", "3.0", "N:Lee\\, Jr.;Ann;;;", "FN:Ann Lee\\, Jr.", "Lee, Jr.",
         "Ann", "Ann Lee, Jr."},
        {"an escaped semicolon stays", "4.0", "N:A\\;B;C;;;", "FN:C A\\;B", "A;B", "C", "C A;B"},
        {"a line break", "3.0", "N:Lee;Ann\\nMarie;;;", "FN:Ann", "Lee", "Ann\nMarie", "Ann"},
        {"2.1 has no name lists", "2.1", "N:Lee;Ann,Marie", "FN:x", "Lee", "Ann,Marie", "x"},
        {"empty list entries drop out", "3.0", "N:Lee;,Ann,,;;;", "FN:x", "Lee", "Ann", "x"},
        {"a lone backslash stays", "3.0", "N:Lee\\;Ann\\", "FN:x", "Lee;Ann\\", "", "x"},
        {"quoted-printable that ends in an escape", "2.1",
         "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Dupont;Ren=C3=A9",
         "FN;ENCODING=QUOTED-PRINTABLE:Ren=C3=A9", "Dupont", "Ren\xC3\xA9", "Ren\xC3\xA9"},
    };
    for (const Case& c : cases) {
        const auto contents = ReadVCards(
            Joined({"BEGIN:VCARD", "VERSION:" + c.Version, c.NLine, c.FNLine, "END:VCARD"}));
        // ASSERT rather than EXPECT, so front() is never called on an empty list.
        ASSERT_EQ(contents.Contacts.size(), 1u) << c.Name;
        const Contact& contact = contents.Contacts.front();
        EXPECT_EQ(contact.FamilyName, c.Family) << c.Name;
        EXPECT_EQ(contact.GivenName, c.Given) << c.Name;
        EXPECT_EQ(contact.FormattedName, c.Formatted) << c.Name;
    }
}

TEST(VCardReader, WhatTellsAContactWithoutANameApartIsKept) {
    struct Case {
        std::string_view Name;
        std::string Line;
        std::string Organization, Email, Telephone;
    };
    // Only the organisation before the first semicolon is kept and values are trimmed. A tel: URI
    // loses its scheme. Broken UTF-8 leaves the field empty without dropping the contact.
    const Case cases[] = {
        {"an organisation and its unit", "ORG:Contoso\\, Ltd;Sales", "Contoso, Ltd", "", ""},
        {"an e-mail address", "EMAIL;TYPE=work: ann@example.com ", "", "ann@example.com", ""},
        {"a telephone number", "TEL;TYPE=cell:+1 555 0100", "", "", "+1 555 0100"},
        {"a telephone number as a URI", "TEL;VALUE=uri:tel:+1-555-0199", "", "", "+1-555-0199"},
        {"an organisation in quoted-printable Latin-1",
         "ORG;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Caf=E9", "Caf\xC3\xA9", "", ""},
        {"broken UTF-8 is left out", "ORG:Caf\xE9", "", "", ""},
    };
    for (const Case& c : cases) {
        const auto contents =
            ReadVCards(Joined({"BEGIN:VCARD", "VERSION:3.0", c.Line, "END:VCARD"}));
        ASSERT_EQ(contents.Contacts.size(), 1u) << c.Name;
        const Contact& contact = contents.Contacts.front();
        EXPECT_EQ(contact.Organization, c.Organization) << c.Name;
        EXPECT_EQ(contact.Email, c.Email) << c.Name;
        EXPECT_EQ(contact.Telephone, c.Telephone) << c.Name;
    }
    // The first of each counts.
    const auto contents = ReadVCards(Joined(
        {"BEGIN:VCARD", "VERSION:3.0", "EMAIL:a@example.com", "EMAIL:b@example.com", "END:VCARD"}));
    ASSERT_EQ(contents.Contacts.size(), 1u);
    EXPECT_EQ(contents.Contacts.front().Email, "a@example.com");
}

TEST(VCardReader, NamesInCharacterSetsItCannotReadAreMarked) {
    struct Case {
        std::string_view Name;
        std::string NLine;
        bool Readable;
    };
    // An unknown character set, base64, broken UTF-8 or a Windows-1252 byte with no character
    // still give a contact, with NamesReadable false.
    const Case cases[] = {
        {"UTF-8", "N:Zak;Zo\xC3\xAB;;;", true},
        {"ISO-8859-1", "N;CHARSET=ISO-8859-1:Zak;Zo\xEB", true},
        {"broken UTF-8", "N:Zak;Zo\xEB;;;", false},
        {"Shift_JIS", "N;CHARSET=SHIFT_JIS:\x8E\x52\x93\x63;\x91\xBE\x98\x59", false},
        {"base64", "N;ENCODING=BASE64:TGVlO0Fubg==", false},
        {"Windows-1252 byte with no character", "N;CHARSET=Windows-1252:Zak;Zo\x81", false},
    };
    for (const Case& c : cases) {
        const auto contents = ReadVCards(
            Joined({"BEGIN:VCARD", "VERSION:2.1", c.NLine, "BDAY:19910101", "END:VCARD"}));
        ASSERT_EQ(contents.Contacts.size(), 1u) << c.Name;
        EXPECT_EQ(contents.Contacts.front().NamesReadable, c.Readable) << c.Name;
    }
}

// A character set names the bytes of an 8-bit file. Text that came from
// UTF-16, or from a file whose byte-order mark says UTF-8, is already
// decoded, and only what quoted-printable escapes ("=FC") is still in it.
TEST(VCardReader, ACharacterSetAppliesOnlyToBytesNotYetDecoded) {
    // The family name every case must give, in UTF-8.
    const std::string mueller = "M\xC3\xBCller";
    struct Case {
        std::string_view Name;
        std::string File;
        std::string Family, Given;
    };
    // A 2.1 card in 8-bit text around the given N line.
    const auto card = [](std::string_view nLine) {
        return "BEGIN:VCARD\r\nVERSION:2.1\r\n" + std::string(nLine) +
               "\r\nBDAY:19700307\r\nEND:VCARD\r\n";
    };
    // In UTF-16 and marked UTF-8 files the character set is ignored for literal text but decodes
    // quoted-printable escapes. So the family name comes from =FC under ISO-8859-1, and from
    // =C3=BC read as UTF-8 when no set is named. In the second case the soft break joins "=20M="
    // to "=FC". Only an unmarked 8-bit file reads its literal bytes in the set.
    const Case cases[] = {
        {"UTF-16 that says Windows-1252",
         Utf16File(u"BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:M\u00FCller;J\u00F6rg\r\n"
                   u"END:VCARD\r\n"),
         mueller, "J\xC3\xB6rg"},
        {"UTF-16 that says ISO-8859-1, quoted-printable escapes in it",
         Utf16File(u"BEGIN:VCARD\r\nVERSION:2.1\r\n"
                   u"N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J\u00F6rg=20M=\r\n"
                   u"=FC\r\nEND:VCARD\r\n"),
         mueller, "J\xC3\xB6rg M\xC3\xBC"},
        {"UTF-16, quoted-printable UTF-8",
         Utf16File(u"BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;"
                   u"\r\nEND:VCARD\r\n"),
         mueller, ""},
        {"UTF-8 with its mark that says Windows-1252",
         "\xEF\xBB\xBF" + card("N;CHARSET=Windows-1252:M\xC3\xBCller;J\xC3\xB6rg"), mueller,
         "J\xC3\xB6rg"},
        {"UTF-8 with its mark, quoted-printable ISO-8859-1",
         "\xEF\xBB\xBF" + card("N;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:M=FCller;J\xC3\xB6rg"),
         mueller, "J\xC3\xB6rg"},
        {"an 8-bit file without a mark is in its character set",
         card("N;CHARSET=Windows-1252:M\xFCller;J\xF6rg"), mueller, "J\xC3\xB6rg"},
    };
    for (const Case& c : cases) {
        const VCardContents contents = ReadVCards(c.File);
        ASSERT_EQ(contents.Contacts.size(), 1u) << c.Name;
        // Each case's names must come out readable, whatever mark or set the file carries.
        EXPECT_TRUE(contents.Contacts.front().NamesReadable) << c.Name;
        EXPECT_EQ(contents.Contacts.front().FamilyName, c.Family) << c.Name;
        EXPECT_EQ(contents.Contacts.front().GivenName, c.Given) << c.Name;
    }
}

// Every contact a file holds comes out, read or marked; none is lost to a
// stray mark, a damaged character or a broken last line.
TEST(VCardReader, NoContactVanishes) {
    // Builds a 3.0 card for `family`, with any extra lines placed before its BDAY.
    const auto card = [](std::string_view family, std::string_view extra = "") {
        return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + std::string(family) + ";Ann;;;\r\n" +
               std::string(extra) + "BDAY:1970-03-07\r\nEND:VCARD\r\n";
    };
    struct Case {
        std::string_view Name;
        std::string File;
        std::vector<std::string> Families;
    };
    // A byte-order mark before each joined file, a soft line break on a card's last property, and
    // a misspelt BEGIN line must each leave every card in the list, in file order.
    const Case cases[] = {
        {"files joined, each with its byte-order mark",
         "\xEF\xBB\xBF" + card("Lee") + "\xEF\xBB\xBF" + card("Brown") + "\xEF\xBB\xBF" +
             card("Roe"),
         {"Lee", "Brown", "Roe"}},
        {"a soft line break on a contact's last property",
         card("Lee") + card("Brown", "NOTE;ENCODING=QUOTED-PRINTABLE:see you=\r\n") +
             "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Roe;Ann\r\nNOTE;QUOTED-PRINTABLE:x=\r\n"
             "END:VCARD\r\n" +
             card("Dee"),
         {"Lee", "Brown", "Roe", "Dee"}},
        {"a contact whose BEGIN cannot be read",
         card("Lee") + "BEGN:VCARD\r\nVERSION:3.0\r\nN:Brown;Bob;;;\r\nEND:VCARD\r\n" + card("Roe"),
         {"Lee", "Brown", "Roe"}},
    };
    for (const Case& c : cases) {
        const VCardContents contents = ReadVCards(c.File);
        // None of these files is refused as a whole.
        EXPECT_EQ(contents.Problem, std::nullopt) << c.Name;
        std::vector<std::string> families;
        for (const Contact& contact : contents.Contacts)
            families.push_back(contact.FamilyName);
        EXPECT_EQ(families, c.Families) << c.Name;
    }
}

// An unpaired surrogate in UTF-16 is damage to the text that holds it, as a
// broken byte is in UTF-8: that name is unreadable, the rest is read.
TEST(VCardReader, DamagedUtf16SpoilsOnlyTheTextThatHoldsIt) {
    // Bob's unpaired high surrogate is in a NOTE, so his names stay readable. Rita's unpaired low
    // surrogate sits in her N, so her names are unreadable, but her birthday is still read.
    const VCardContents contents = ReadVCards(
        Utf16File(u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nBDAY:1970-03-07\r\nEND:VCARD\r\n"
                  u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Brown;Bob;;;\r\nNOTE:x\xD800y\r\n"
                  u"BDAY:1970-04-12\r\nEND:VCARD\r\n"
                  u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:R\xDC00oe;Rita;;;\r\nBDAY:1970-05-01\r\n"
                  u"END:VCARD\r\n"));
    EXPECT_EQ(contents.Problem, std::nullopt);
    ASSERT_EQ(contents.Contacts.size(), 3u);
    EXPECT_EQ(contents.Contacts[0].FamilyName, "Lee");
    EXPECT_EQ(contents.Contacts[1].FamilyName, "Brown");
    EXPECT_TRUE(contents.Contacts[1].NamesReadable);
    EXPECT_FALSE(contents.Contacts[2].NamesReadable);
    EXPECT_EQ(contents.Contacts[2].Dates, (std::vector{Birthday(1970, 5, 1, "1970-05-01")}));
}

// Version 2.1 unfolds by taking out the line break only, so the space that
// starts the next line stays; 3.0 and 4.0 take out that space as well.
TEST(VCardReader, UnfoldingFollowsTheVersion) {
    struct Case {
        std::string_view Version;
        std::string Formatted;
        std::string Given;
    };
    // In 2.1, "N:Lee;Ann" folded with "  Marie" keeps both spaces, giving "Ann  Marie", and FN
    // reads "Ann Lee". 3.0 and 4.0 drop one space, giving "Ann Marie" and "AnnLee".
    const Case cases[] = {
        {"2.1", "Ann Lee", "Ann  Marie"},
        {"3.0", "AnnLee", "Ann Marie"},
        {"4.0", "AnnLee", "Ann Marie"},
    };
    for (const Case& c : cases) {
        const VCardContents contents =
            ReadVCards(Joined({"BEGIN:VCARD", "VERSION:" + std::string(c.Version), "N:Lee;Ann",
                               "  Marie", "FN:Ann", " Lee", "END:VCARD",
                               // the next card's version is its own
                               "BEGIN:VCARD", "FN:Ann", " Lee", "END:VCARD"}));
        ASSERT_EQ(contents.Contacts.size(), 2u) << c.Version;
        EXPECT_EQ(contents.Contacts[0].FormattedName, c.Formatted) << c.Version;
        EXPECT_EQ(contents.Contacts[0].GivenName, c.Given) << c.Version;
        // The second card has no VERSION and unfolds as 3.0 and 4.0 do, whatever the first card
        // said.
        EXPECT_EQ(contents.Contacts[1].FormattedName, "AnnLee") << c.Version;
    }
}

TEST(VCardReader, DatesThatAreNoDatesAreKeptAsWritten) {
    const auto contents =
        ReadVCards(Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "BDAY:1970-02-31",
                           "X-ANNIVERSARY:sometime", "END:VCARD"}));
    ASSERT_EQ(contents.Contacts.size(), 1u);
    // Both unreadable dates stay, in file order, with their kinds and their text.
    EXPECT_EQ(contents.Contacts.front().Dates,
              (std::vector<ContactDate>{Unreadable(ContactDateKind::Birthday, "1970-02-31"),
                                        Unreadable(ContactDateKind::Anniversary, "sometime")}));
}

TEST(VCardReader, FilesThatHoldNoWholeContactAreRefused) {
    struct Case {
        std::string_view Name;
        std::string File;
        VCardProblem Problem;
    };
    // No BEGIN:VCARD at all means the file is not a contacts file, and a BEGIN without its END
    // means it was cut short, even after a whole card. An inner card's END closes only the inner
    // one. A UTF-16 file holding nothing but an unpaired surrogate is not a contacts file.
    const Case cases[] = {
        {"empty", "", VCardProblem::NotAContactsFile},
        {"an events file",
         "FirstName,LastName,Description,Month,Day,Year\r\nAnn,Lee,Birthday,3,7,1970\r\n",
         VCardProblem::NotAContactsFile},
        {"a calendar", Joined({"BEGIN:VCALENDAR", "VERSION:2.0", "END:VCALENDAR"}),
         VCardProblem::NotAContactsFile},
        {"only an END", Joined({"END:VCARD"}), VCardProblem::NotAContactsFile},
        {"no END", Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "BDAY:1970-03-07"}),
         VCardProblem::CutShort},
        {"the last card cut short",
         Joined({"BEGIN:VCARD", "N:Lee;Ann;;;", "END:VCARD", "BEGIN:VCARD", "N:Roe;Rita"}),
         VCardProblem::CutShort},
        {"an inner card never ends",
         Joined({"BEGIN:VCARD", "AGENT:", "BEGIN:VCARD", "N:x;y", "END:VCARD"}),
         VCardProblem::CutShort},
        {"UTF-16 broken after its mark", std::string("\xFF\xFE\x3C\xD8", 4),
         VCardProblem::NotAContactsFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadVCards(c.File).Problem, c.Problem) << c.Name;
}

TEST(VCardReader, HostileBytesGiveContactsOrARefusalNeverACrash) {
    const std::string megabyte(1 << 20, 'x');
    const std::string card =
        Joined({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann;;;", "BDAY:1970-03-07", "END:VCARD"});

    // A 1 MB line, as a name and as a line that is no property.
    auto contents = ReadVCards(Joined(
        {"BEGIN:VCARD", "N:" + megabyte + ";Ann;;;", megabyte, "BDAY:1970-03-07", "END:VCARD"}));
    // The 1 MB line that is no property is passed over, and the 1 MB family name is kept whole.
    ASSERT_EQ(contents.Contacts.size(), 1u);
    EXPECT_EQ(contents.Contacts.front().FamilyName, megabyte);

    // A 1 MB quoted-printable value broken by soft line breaks.
    std::string softBroken = "BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE:";
    // 2^14 lines of 63 y, each ending in a soft break, join into one value of 63 << 14 = 1,032,192
    // characters.
    for (int i = 0; i < 1 << 14; ++i)
        softBroken += std::string(63, 'y') + "=\r\n";
    softBroken += "\r\nEND:VCARD\r\n";
    contents = ReadVCards(softBroken);
    ASSERT_EQ(contents.Contacts.size(), 1u);
    EXPECT_EQ(contents.Contacts.front().FormattedName.size(), 63u << 14);

    // NUL bytes in names, in property names and between the cards.
    const std::string nul(1, '\0');
    // A NUL line before and between the cards is passed over and a NUL in a name is kept. "BD\0AY"
    // is no BDAY, so the second card has no dates.
    contents = ReadVCards(
        nul + "\r\n" + card + nul + "\r\n" +
        Joined({"BEGIN:VCARD", "N:Lee" + nul + ";Ann", "BD" + nul + "AY:1970-03-07", "END:VCARD"}));
    ASSERT_EQ(contents.Contacts.size(), 2u);
    EXPECT_EQ(contents.Contacts[1].FamilyName, "Lee" + nul);
    EXPECT_TRUE(contents.Contacts[1].Dates.empty());

    // 1 MB of NUL bytes and of line ends.
    EXPECT_EQ(ReadVCards(std::string(1 << 20, '\0')).Problem, VCardProblem::NotAContactsFile);
    EXPECT_EQ(ReadVCards(std::string(1 << 20, '\n')).Problem, VCardProblem::NotAContactsFile);
    // A quoted-printable "=" at the very end, and a fold with nothing before it.
    EXPECT_EQ(ReadVCards(card + "N;QUOTED-PRINTABLE:=").Contacts.size(), 1u);
    EXPECT_EQ(ReadVCards(" folded\r\n" + card).Contacts.size(), 1u);
}

}  // namespace
