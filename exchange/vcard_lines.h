#pragma once
// The lines of a contacts file (vCard 2.1, 3.0 and 4.0) as address books
// write them: physical lines end in CR LF, a lone LF or a lone CR; a line that
// starts with a space or a tab continues the one before it (folding); and in
// version 2.1 a quoted-printable value that ends in "=" goes on in the next
// line, whatever that starts with, unless it is a card's BEGIN or END. Each
// whole line is one property:
//   [group "."] NAME *(";" parameter) ":" value

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Walks a file's text one whole (unfolded) line at a time. CR CR LF, which a
// CR LF file gets from one more pass through a text-mode writer, is one line
// end; a UTF-8 byte-order mark that starts a line (left there by joining
// files) is no part of it.
class VCardLineReader {
public:
    explicit VCardLineReader(std::string_view text) : text_(text) {}

    // The next whole line without its line ends; nothing at the end.
    std::optional<std::string> Next();

    // Version 2.1 unfolds by taking out only the line break, keeping the
    // space or tab that starts the next line; 3.0 and 4.0 take that out too.
    void KeepFoldWhitespace(bool keep) { keepFoldWhitespace_ = keep; }

private:
    std::optional<std::string_view> NextPhysical();
    std::optional<std::string_view> PeekPhysical() const;

    std::string_view text_;
    std::size_t position_ = 0;
    bool keepFoldWhitespace_ = false;
};

struct VCardParameter {
    std::string Name;                 // upper case
    std::vector<std::string> Values;  // as written, quotes removed
};

struct VCardProperty {
    std::string Group;  // "item1" of "item1.X-ABDATE", as written; empty when none
    std::string Name;   // upper case
    std::vector<VCardParameter> Parameters;
    std::string Value;  // as written: still escaped and encoded

    // The first value of the parameter, case kept; nothing when absent.
    std::optional<std::string> Parameter(std::string_view name) const;
    // Whether the parameter has this value, compared without case.
    bool HasParameterValue(std::string_view name, std::string_view value) const;
};

// Whether the property is "BEGIN:VCARD" (or "END:VCARD", by `name`).
bool IsCardBoundary(const VCardProperty& property, std::string_view name);

// The property a whole line holds; nothing when it holds none (no name, or
// no colon after it).
std::optional<VCardProperty> ParseVCardProperty(std::string_view line);

// ASCII letters in upper case; other bytes as they are.
std::string AsciiUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string_view TrimSpaces(std::string_view text);
