#include "vcard_reader.h"

#include <array>

#include "unicode_text.h"
#include "vcard_lines.h"

namespace {
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Apple writes this year for a birthday whose year is not known; 0000 can
// be no one's year of birth or wedding either.
constexpr int kAppleNoYear = 1604;
constexpr int kYearZero = 0;

constexpr std::array<std::string_view, 4> kAnniversaryProperties = {
    "ANNIVERSARY", "X-ANNIVERSARY", "X-MS-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY"};
constexpr std::string_view kAppleDate = "X-ABDATE";
constexpr std::string_view kAppleLabel = "X-ABLABEL";
constexpr std::string_view kAppleAnniversaryWord = "ANNIVERSARY";
// Version 4.0 may write a telephone number as a URI.
constexpr std::string_view kTelephoneUriScheme = "tel:";

// How far a file's text is decoded. An 8-bit file's bytes are in each
// property's character set (UTF-8 unless it names another). Text that came
// from UTF-16, or from a file whose byte-order mark says UTF-8, is UTF-8
// already, whatever character set a property names: only what
// quoted-printable escapes ("=FC") is still in that character set, as the
// escapes were written before the text was converted.
enum class FileEncoding { EightBit, Unicode };

struct FileText {
    std::string Text;
    FileEncoding Encoding = FileEncoding::EightBit;
};

FileText TextOfFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        return {std::string(bytes.substr(kUtf8ByteOrderMark.size())), FileEncoding::Unicode};
    }
    if (bytes.starts_with(kUtf16LittleEndianMark)) {
        return {Utf16ToUtf8(bytes.substr(kUtf16LittleEndianMark.size()), false),
                FileEncoding::Unicode};
    }
    if (bytes.starts_with(kUtf16BigEndianMark)) {
        return {Utf16ToUtf8(bytes.substr(kUtf16BigEndianMark.size()), true), FileEncoding::Unicode};
    }
    return {std::string(bytes), FileEncoding::EightBit};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte that "=XY" at `position` stands for; nothing when no two hex
// digits follow the "=", which then stands for itself.
std::optional<char> EscapedByte(std::string_view value, std::size_t position) {
    if (value[position] != '=' || position + 2 >= value.size()) return std::nullopt;
    const int high = HexValue(value[position + 1]);
    const int low = HexValue(value[position + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<char>(high * 16 + low);
}

// Bytes in a character set as UTF-8; nothing when the character set is not
// one read here or the bytes are not valid in it.
std::optional<std::string> FromCharacterSet(std::string_view bytes, std::string_view charset) {
    if (charset == "UTF-8" || charset == "US-ASCII" || charset == "ASCII") {
        if (!IsValidUtf8(bytes)) return std::nullopt;
        return std::string(bytes);
    }
    if (charset == "ISO-8859-1" || charset == "LATIN1") return Latin1ToUtf8(bytes);
    if (charset == "WINDOWS-1252" || charset == "CP1252") return Windows1252ToUtf8(bytes);
    return std::nullopt;
}

// A quoted-printable value as UTF-8: in an 8-bit file every byte it stands
// for is in the character set; in decoded text only the escaped ones are.
std::optional<std::string> FromQuotedPrintable(std::string_view value, std::string_view charset,
                                               FileEncoding file) {
    std::string text;
    std::string escaped;  // the run of escaped bytes not yet converted
    const auto convertEscaped = [&] {
        if (escaped.empty()) return true;
        const auto converted = FromCharacterSet(escaped, charset);
        if (!converted) return false;
        text += *converted;
        escaped.clear();
        return true;
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (const auto byte = EscapedByte(value, i)) {
            escaped += *byte;
            i += 2;
        } else if (file == FileEncoding::EightBit) {
            escaped += value[i];
        } else {
            if (!convertEscaped()) return std::nullopt;
            text += value[i];
        }
    }
    if (!convertEscaped() || !IsValidUtf8(text)) return std::nullopt;
    return text;
}

// The property's value as UTF-8 text, still escaped; nothing when its
// encoding or character set is not one read here, or its bytes are not
// valid in that character set.
std::optional<std::string> DecodedValue(const VCardProperty& property, FileEncoding file) {
    const std::string charset = AsciiUpper(property.Parameter("CHARSET").value_or("UTF-8"));
    const auto encoding = property.Parameter("ENCODING");
    if (!encoding || EqualsIgnoringCase(*encoding, "8BIT") ||
        EqualsIgnoringCase(*encoding, "7BIT")) {
        return FromCharacterSet(property.Value, file == FileEncoding::Unicode ? "UTF-8" : charset);
    }
    if (EqualsIgnoringCase(*encoding, "QUOTED-PRINTABLE")) {
        return FromQuotedPrintable(property.Value, charset, file);
    }
    return std::nullopt;  // base64 is for pictures and sounds, not names or dates
}

bool IsVersion21(const VCardProperty& property) {
    return property.Name == "VERSION" && TrimSpaces(property.Value) == "2.1";
}

// The pieces of `text` between separators that no backslash escapes.
std::vector<std::string_view> SplitUnescaped(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;  // the escaped character is no separator
        } else if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(std::min(start, text.size())));
    return pieces;
}

// "\," "\;" "\:" "\\" stand for the character, "\n" and "\N" for a line
// break; any other backslash stands for itself.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == 'n' || next == 'N') {
            out += '\n';
            ++i;
        } else if (next == ',' || next == ';' || next == ':' || next == '\\') {
            out += next;
            ++i;
        } else {
            out += '\\';
        }
    }
    return out;
}

// One component of N: from version 3.0 on, a list of names separated by
// unescaped commas; in 2.1 a comma is part of the name.
std::string NameComponent(std::string_view component, bool commaSeparatesNames) {
    std::vector<std::string_view> names{component};
    if (commaSeparatesNames) names = SplitUnescaped(component, ',');
    std::string joined;
    for (const std::string_view name : names) {
        const std::string unescaped = Unescape(name);
        const std::string_view trimmed = TrimSpaces(unescaped);
        if (trimmed.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined.append(trimmed);
    }
    return joined;
}

bool IsAnniversaryProperty(const VCardProperty& property, const std::vector<VCardProperty>& card) {
    for (const std::string_view name : kAnniversaryProperties) {
        if (property.Name == name) return true;
    }
    if (property.Name != kAppleDate || property.Group.empty()) return false;
    for (const VCardProperty& label : card) {
        if (label.Name == kAppleLabel && EqualsIgnoringCase(label.Group, property.Group) &&
            AsciiUpper(label.Value).find(kAppleAnniversaryWord) != std::string::npos) {
            return true;
        }
    }
    return false;
}

ContactDate DateOf(const VCardProperty& property, ContactDateKind kind, FileEncoding file) {
    ContactDate date;
    date.Kind = kind;
    const auto text = DecodedValue(property, file);
    date.Written = text ? TrimSpaces(*text) : TrimSpaces(property.Value);
    // Version 4.0 may give a date as free text ("circa 1800").
    if (!text || property.HasParameterValue("VALUE", "text")) return date;
    date.Date = ParseVCardDate(*text);
    if (!date.Date || !date.Date->Year) return date;
    const int year = *date.Date->Year;
    const auto omitted = property.Parameter("X-APPLE-OMIT-YEAR");
    if (year == kAppleNoYear || year == kYearZero ||
        (omitted && *omitted == std::to_string(year))) {
        date.Date->Year.reset();
    }
    return date;
}

class ContactBuilder {
public:
    ContactBuilder(const std::vector<VCardProperty>& card, FileEncoding file)
        : card_(card), file_(file) {}

    Contact Build() {
        for (const VCardProperty& property : card_) {
            if (property.Name == "VERSION") version21_ = IsVersion21(property);
        }
        for (const VCardProperty& property : card_)
            Take(property);
        if (birthday_) contact_.Dates.push_back(*birthday_);
        if (anniversary_) contact_.Dates.push_back(*anniversary_);
        return std::move(contact_);
    }

private:
    void Take(const VCardProperty& property) {
        if (property.Name == "N" && !sawN_) {
            sawN_ = true;
            TakeNames(property);
        } else if (property.Name == "FN" && !sawFN_) {
            sawFN_ = true;
            const auto text = DecodedValue(property, file_);
            if (!text) {
                contact_.NamesReadable = false;
                return;
            }
            contact_.FormattedName = TrimSpaces(Unescape(*text));
        } else if (property.Name == "BDAY" && !birthday_) {
            birthday_ = DateOf(property, ContactDateKind::Birthday, file_);
        } else if (!anniversary_ && IsAnniversaryProperty(property, card_)) {
            anniversary_ = DateOf(property, ContactDateKind::Anniversary, file_);
        } else if (property.Name == "ORG" && contact_.Organization.empty()) {
            // ORG: organisation; unit; unit ...: the organisation names it.
            contact_.Organization = PlainText(property, true);
        } else if (property.Name == "EMAIL" && contact_.Email.empty()) {
            contact_.Email = PlainText(property, false);
        } else if (property.Name == "TEL" && contact_.Telephone.empty()) {
            std::string number = PlainText(property, false);
            if (EqualsIgnoringCase(std::string_view(number).substr(0, kTelephoneUriScheme.size()),
                                   kTelephoneUriScheme)) {
                number.erase(0, kTelephoneUriScheme.size());
            }
            contact_.Telephone = std::move(number);
        }
    }

    // The value as the user would read it: decoded, its first component when
    // it is a list, unescaped and trimmed; empty when it cannot be read.
    std::string PlainText(const VCardProperty& property, bool firstComponent) const {
        const auto text = DecodedValue(property, file_);
        if (!text) return {};
        std::string_view value = *text;
        if (firstComponent) value = SplitUnescaped(value, ';').front();
        return std::string(TrimSpaces(Unescape(value)));
    }

    // N: family; given; additional; prefixes; suffixes.
    void TakeNames(const VCardProperty& property) {
        const auto text = DecodedValue(property, file_);
        if (!text) {
            contact_.NamesReadable = false;
            return;
        }
        const auto components = SplitUnescaped(*text, ';');
        contact_.FamilyName = NameComponent(components[0], !version21_);
        if (components.size() > 1) contact_.GivenName = NameComponent(components[1], !version21_);
    }

    const std::vector<VCardProperty>& card_;
    const FileEncoding file_;
    Contact contact_;
    bool version21_ = false;
    bool sawN_ = false;
    bool sawFN_ = false;
    std::optional<ContactDate> birthday_;
    std::optional<ContactDate> anniversary_;
};
}  // namespace

VCardContents ReadVCards(std::string_view bytes) {
    VCardContents contents;
    const FileText file = TextOfFile(bytes);
    VCardLineReader lines(file.Text);
    // A 2.1 card may hold another (a secretary's, say) in its AGENT
    // property: only the outermost card's properties are the contact's.
    int depth = 0;
    bool sawCard = false;
    std::vector<VCardProperty> card;
    // The properties outside any card since the last one ended: should an
    // END come whose BEGIN could not be read, they are that contact, read
    // or reported rather than lost.
    std::vector<VCardProperty> loose;
    while (const auto line = lines.Next()) {
        auto property = ParseVCardProperty(*line);
        if (!property) continue;
        if (IsCardBoundary(*property, "BEGIN")) {
            if (depth++ == 0) {
                card.clear();
                loose.clear();
                lines.KeepFoldWhitespace(false);
            }
            sawCard = true;
        } else if (IsCardBoundary(*property, "END")) {
            if (depth == 0) {
                if (loose.empty()) continue;  // an END that ends nothing
                contents.Contacts.push_back(ContactBuilder(loose, file.Encoding).Build());
                loose.clear();
                sawCard = true;
            } else if (--depth == 0) {
                contents.Contacts.push_back(ContactBuilder(card, file.Encoding).Build());
            }
        } else if (depth <= 1) {
            if (property->Name == "VERSION") lines.KeepFoldWhitespace(IsVersion21(*property));
            (depth == 1 ? card : loose).push_back(std::move(*property));
        }
    }
    if (depth > 0) {
        contents.Problem = VCardProblem::CutShort;
    } else if (!sawCard) {
        contents.Problem = VCardProblem::NotAContactsFile;
    }
    return contents;
}
