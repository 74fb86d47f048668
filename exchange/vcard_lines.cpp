/*
 * Turns a contacts file's text into whole logical lines, and each line into a property.
 * VCardLineReader reads one physical line, then peeks at the next and joins it on a
 * quoted-printable soft break or a fold. A ParameterScan, fed the growing line, decides whether
 * soft breaks apply. ParseVCardProperty then walks a whole line with a single cursor that
 * TakeName, TakeParameter and TakeParameterValue each advance in turn, giving group, upper-case
 * name, parameters and the raw value. The lookups and case helpers at the end serve that parsed
 * form.
 */
#include "vcard_lines.h"

#include <algorithm>

namespace {
// An empty line continues nothing, so a blank line ends a folded value.
bool IsFoldContinuation(std::string_view line) {
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

// A dot is no name character, so "item1.TEL" stops at the dot and the group can be split off.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDoubledCarriageReturn = "\r\r\n";

// Where a growing line's value starts, looking at each byte once, so that
// an encoding named on a folded parameter line still counts.
class ParameterScan {
public:
    // Whether the parameters say quoted-printable: version 2.1 writes
    // "ENCODING=QUOTED-PRINTABLE" or just "QUOTED-PRINTABLE". False until
    // the colon before the value has come.
    bool QuotedPrintable(std::string_view line) {
        // scanned_ persists across calls, so each call looks only at the bytes added since the
        // last one. Once the colon has come, the answer is fixed.
        while (!colonSeen_ && scanned_ < line.size()) {
            const char c = line[scanned_];
            // A colon inside double quotes belongs to a parameter value, not to the start of the
            // value.
            if (c == '"') quoted_ = !quoted_;
            if (c == ':' && !quoted_) {
                colonSeen_ = true;
                // The search covers the name and all parameters, upper-cased, so
                // "encoding=quoted-printable" and a bare "QUOTED-PRINTABLE" both count.
                quotedPrintable_ = AsciiUpper(line.substr(0, scanned_)).find("QUOTED-PRINTABLE") !=
                                   std::string::npos;
            }
            ++scanned_;
        }
        return quotedPrintable_;
    }

private:
    std::size_t scanned_ = 0;
    bool quoted_ = false;
    bool colonSeen_ = false;
    bool quotedPrintable_ = false;
};

// A card's first or last line ends the value before it, soft line break or not.
bool IsCardBoundaryLine(std::string_view line) {
    // This keeps a value ending in "=" from swallowing "END:VCARD" or the next card's BEGIN.
    const auto property = ParseVCardProperty(line);
    return property && (IsCardBoundary(*property, "BEGIN") || IsCardBoundary(*property, "END"));
}

// This may take nothing, leaving position where it was, and callers treat an empty name as
// failure.
std::string_view TakeName(std::string_view line, std::size_t& position) {
    const std::size_t start = position;
    while (position < line.size() && IsNameCharacter(line[position]))
        ++position;
    return line.substr(start, position - start);
}

// One parameter value: quoted, or up to the next comma, semicolon or colon.
std::optional<std::string> TakeParameterValue(std::string_view line, std::size_t& position) {
    // A quoted value ends at the next quote, since no escape for a quote is read. A missing
    // closing quote fails the whole property.
    if (position < line.size() && line[position] == '"') {
        const std::size_t close = line.find('"', position + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string value(line.substr(position + 1, close - position - 1));
        position = close + 1;
        return value;
    }
    // An unquoted value may be empty: "TYPE=;" gives one empty value.
    const std::size_t end = std::min(line.find_first_of(",;:", position), line.size());
    std::string value(line.substr(position, end - position));
    position = end;
    return value;
}

// Version 2.1 lets a parameter be a bare value: "TEL;HOME;VOICE:",
// "N;QUOTED-PRINTABLE:". The encodings among them are ENCODING values, the
// rest TYPE values.
std::string NameOfBareParameter(std::string_view value) {
    static constexpr std::string_view kEncodings[] = {"QUOTED-PRINTABLE", "BASE64", "8BIT", "7BIT",
                                                      "B"};
    // The comparison ignores case, but the value itself is kept as written.
    const std::string upper = AsciiUpper(value);
    for (const std::string_view encoding : kEncodings) {
        if (upper == encoding) return "ENCODING";
    }
    return "TYPE";
}

// "HOME" with no "=" becomes TYPE with the value "HOME". "TYPE=home,work" gives TYPE with two
// values, because the loop steps past "=" first and then past each comma.
std::optional<VCardParameter> TakeParameter(std::string_view line, std::size_t& position) {
    const std::string_view name = TakeName(line, position);
    if (name.empty()) return std::nullopt;
    VCardParameter parameter;
    if (position >= line.size() || line[position] != '=') {
        parameter.Name = NameOfBareParameter(name);
        parameter.Values.emplace_back(name);
        return parameter;
    }
    parameter.Name = AsciiUpper(name);
    do {
        ++position;  // past "=" or ","
        auto value = TakeParameterValue(line, position);
        if (!value) return std::nullopt;
        parameter.Values.push_back(std::move(*value));
    } while (position < line.size() && line[position] == ',');
    return parameter;
}
}  // namespace

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths are compared first, so texts of different lengths are never upper-cased.
    return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // All-blank text gives an empty view. Otherwise a last non-blank byte surely exists.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// This does not move position_, so Next can look ahead and decide whether to join. The view points
// into text_ and holds only as long as that text does.
std::optional<std::string_view> VCardLineReader::PeekPhysical() const {
    if (position_ >= text_.size()) return std::nullopt;
    std::size_t start = position_;
    // A run of byte-order marks at a line's start is skipped, not only one.
    while (text_.substr(start).starts_with(kByteOrderMark))
        start += kByteOrderMark.size();
    const std::size_t end = std::min(text_.find_first_of("\r\n", start), text_.size());
    return text_.substr(start, end - start);
}

std::optional<std::string_view> VCardLineReader::NextPhysical() {
    const auto line = PeekPhysical();
    if (!line) return std::nullopt;
    // Position is taken from the view's start, because skipped marks make it differ from
    // position_.
    position_ = static_cast<std::size_t>(line->data() - text_.data()) + line->size();
    // This is checked first. Otherwise the second CR would end an empty line in between, and that
    // empty line would stop a folded or soft-broken value from joining the line after.
    if (text_.substr(position_).starts_with(kDoubledCarriageReturn)) {
        position_ += kDoubledCarriageReturn.size();
        return line;
    }
    // CR LF, a lone LF and a lone CR each end one line.
    if (position_ < text_.size() && text_[position_] == '\r') ++position_;
    if (position_ < text_.size() && text_[position_] == '\n') ++position_;
    return line;
}

std::optional<std::string> VCardLineReader::Next() {
    const auto first = NextPhysical();
    if (!first) return std::nullopt;
    std::string line(*first);
    // A new scan starts for each whole line, because its state is the position within that line.
    ParameterScan parameters;
    for (auto next = PeekPhysical(); next; next = PeekPhysical()) {
        // A soft line break comes before folding: a space that starts the
        // next line is then part of the value.
        if (parameters.QuotedPrintable(line) && line.ends_with('=') && !IsCardBoundaryLine(*next)) {
            // The "=" is dropped and the next line is added whole, leading space included.
            line.pop_back();
            line.append(*next);
        } else if (IsFoldContinuation(*next)) {
            // "NOTE:ab" followed by " cd" gives "NOTE:abcd", or "NOTE:ab cd" when fold whitespace
            // is kept.
            line.append(keepFoldWhitespace_ ? *next : next->substr(1));
        } else {
            break;
        }
        // Only a joined line is consumed; the line that broke the loop is left for the next call.
        NextPhysical();
    }
    return line;
}

bool IsCardBoundary(const VCardProperty& property, std::string_view name) {
    // Name is already upper case, so only the value is compared without case and trimmed; the
    // group is ignored.
    return property.Name == name && EqualsIgnoringCase(TrimSpaces(property.Value), "VCARD");
}

std::optional<VCardProperty> ParseVCardProperty(std::string_view line) {
    std::size_t position = 0;
    VCardProperty property;
    std::string_view name = TakeName(line, position);
    // A dot counts as a group separator only after a name. ".TEL:1" leaves the name empty and
    // fails.
    if (position < line.size() && line[position] == '.' && !name.empty()) {
        property.Group = std::string(name);
        ++position;
        name = TakeName(line, position);
    }
    if (name.empty()) return std::nullopt;
    property.Name = AsciiUpper(name);
    // One bad parameter, such as "TEL;:1" or an unclosed quote, rejects the whole line.
    while (position < line.size() && line[position] == ';') {
        ++position;
        auto parameter = TakeParameter(line, position);
        if (!parameter) return std::nullopt;
        property.Parameters.push_back(std::move(*parameter));
    }
    if (position >= line.size() || line[position] != ':') return std::nullopt;
    // Everything after that colon is the value, further colons included: "NOTE:a:b" gives "a:b".
    property.Value = std::string(line.substr(position + 1));
    return property;
}

std::optional<std::string> VCardProperty::Parameter(std::string_view name) const {
    // Names are compared exactly, so callers pass upper case. When a parameter repeats, the first
    // with values wins.
    for (const VCardParameter& parameter : Parameters) {
        if (parameter.Name == name && !parameter.Values.empty()) return parameter.Values.front();
    }
    return std::nullopt;
}

bool VCardProperty::HasParameterValue(std::string_view name, std::string_view value) const {
    // Every parameter of that name is searched, so "TYPE=home;TYPE=work" has both values.
    for (const VCardParameter& parameter : Parameters) {
        if (parameter.Name != name) continue;
        for (const std::string& candidate : parameter.Values) {
            if (EqualsIgnoringCase(candidate, value)) return true;
        }
    }
    return false;
}
