/*
 * Reads vCard text as logical lines and splits each line into group, name, parameters and value.
 * VCardLineReader walks the text by physical lines and joins folded lines and quoted-printable
 * soft breaks onto the line they continue. ParseVCardProperty then takes one such line apart,
 * using a shared position that each Take helper moves past what it read. Property and parameter
 * names are upper-cased in ASCII, so Parameter and HasParameterValue must be given upper-case
 * names, but parameter values keep their case.
 */
#include "vcard_lines.h"

#include <algorithm>

namespace {
bool IsFoldContinuation(std::string_view line) {
    // Only the one leading space or tab is dropped by the caller; any further blanks stay in the
    // value.
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

bool IsNameCharacter(char c) {
    // A name ends at the first other character, such as '.', ';', '=' or ':'.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Where the property's name and parameters end: the first colon outside
// double quotes; npos when there is none.
std::size_t ValueColon(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A quote toggles the state, so a colon inside a quoted value, as in LABEL="a:b", does not
        // end the parameters.
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return i;
    }
    return std::string_view::npos;
}

// Version 2.1 says "ENCODING=QUOTED-PRINTABLE" or just "QUOTED-PRINTABLE".
bool IsQuotedPrintable(std::string_view line) {
    const std::size_t colon = ValueColon(line);
    if (colon == std::string_view::npos) return false;
    // The whole upper-cased name-and-parameters part is searched, so either spelling matches, in
    // any case.
    return AsciiUpper(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

std::string_view TakeName(std::string_view line, std::size_t& position) {
    const std::size_t start = position;
    while (position < line.size() && IsNameCharacter(line[position]))
        ++position;
    // Empty when the first character is not a name character; position then stays where it was.
    return line.substr(start, position - start);
}

// One parameter value: quoted, or up to the next comma, semicolon or colon.
std::optional<std::string> TakeParameterValue(std::string_view line, std::size_t& position) {
    if (position < line.size() && line[position] == '"') {
        const std::size_t close = line.find('"', position + 1);
        // With no closing quote the whole property is refused.
        if (close == std::string_view::npos) return std::nullopt;
        std::string value(line.substr(position + 1, close - position - 1));
        position = close + 1;
        return value;
    }
    // min turns npos into the line's end, so a value that runs to the end is taken whole and
    // position lands at the line's size.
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
    // The value is compared after upper-casing. Example: "8bit" gives ENCODING and "HOME" gives
    // TYPE.
    const std::string upper = AsciiUpper(value);
    for (const std::string_view encoding : kEncodings) {
        if (upper == encoding) return "ENCODING";
    }
    return "TYPE";
}

std::optional<VCardParameter> TakeParameter(std::string_view line, std::size_t& position) {
    const std::string_view name = TakeName(line, position);
    if (name.empty()) return std::nullopt;
    VCardParameter parameter;
    if (position >= line.size() || line[position] != '=') {
        parameter.Name = NameOfBareParameter(name);
        // The value keeps its written case; only its name is derived.
        parameter.Values.emplace_back(name);
        return parameter;
    }
    parameter.Name = AsciiUpper(name);
    // Each pass takes one value. TYPE=home,work gives two values, and TYPE=,x keeps an empty first
    // value.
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
        // Only a to z change; bytes outside ASCII are left as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size check comes first, so two texts that cannot match are never copied.
    return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of blanks only, or an empty one, gives an empty view.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<std::string_view> VCardLineReader::PeekPhysical() const {
    if (position_ >= text_.size()) return std::nullopt;
    // A line ends at the first CR or LF; a line without one runs to the text's end.
    const std::size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
    return text_.substr(position_, end - position_);
}

std::optional<std::string_view> VCardLineReader::NextPhysical() {
    const auto line = PeekPhysical();
    if (!line) return std::nullopt;
    position_ += line->size();
    // CR, LF and CR LF each end one line. LF followed by CR counts as two ends, and the second
    // gives an empty line.
    if (position_ < text_.size() && text_[position_] == '\r') ++position_;
    if (position_ < text_.size() && text_[position_] == '\n') ++position_;
    return line;
}

std::optional<std::string> VCardLineReader::Next() {
    const auto first = NextPhysical();
    if (!first) return std::nullopt;
    std::string line(*first);
    // Decided once, from the first physical line, before any continuation is joined.
    const bool quotedPrintable = IsQuotedPrintable(line);
    for (auto next = PeekPhysical(); next; next = PeekPhysical()) {
        if (IsFoldContinuation(*next)) {
            line.append(next->substr(1));
        } else if (quotedPrintable && !line.empty() && line.back() == '=') {
            line.pop_back();  // a soft line break: the value goes on
            line.append(*next);
        } else {
            break;
        }
        // The peeked line is consumed only once it has been joined; after a break it stays for the
        // next call.
        NextPhysical();
    }
    // An empty physical line comes back as an empty string; only the end of the text gives
    // nullopt.
    return line;
}

std::optional<VCardProperty> ParseVCardProperty(std::string_view line) {
    std::size_t position = 0;
    VCardProperty property;
    std::string_view name = TakeName(line, position);
    // A name followed by '.' is a group, as in item1.TEL. The group keeps its case, and only one
    // group is taken.
    if (position < line.size() && line[position] == '.' && !name.empty()) {
        property.Group = std::string(name);
        ++position;
        name = TakeName(line, position);
    }
    if (name.empty()) return std::nullopt;
    property.Name = AsciiUpper(name);
    while (position < line.size() && line[position] == ';') {
        ++position;
        auto parameter = TakeParameter(line, position);
        if (!parameter) return std::nullopt;
        property.Parameters.push_back(std::move(*parameter));
    }
    // The whole line is refused when it ends early or holds anything but ':' after the parameters.
    if (position >= line.size() || line[position] != ':') return std::nullopt;
    // The value is taken raw: nothing is unescaped or decoded here.
    property.Value = std::string(line.substr(position + 1));
    return property;
}

std::optional<std::string> VCardProperty::Parameter(std::string_view name) const {
    for (const VCardParameter& parameter : Parameters) {
        // The first parameter of that name that has a value wins.
        if (parameter.Name == name && !parameter.Values.empty()) return parameter.Values.front();
    }
    return std::nullopt;
}

bool VCardProperty::HasParameterValue(std::string_view name, std::string_view value) const {
    for (const VCardParameter& parameter : Parameters) {
        if (parameter.Name != name) continue;
        for (const std::string& candidate : parameter.Values) {
            // Every parameter of that name is searched, so TYPE=HOME;TYPE=WORK finds either value.
            if (EqualsIgnoringCase(candidate, value)) return true;
        }
    }
    return false;
}
