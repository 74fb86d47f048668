#pragma once
// Content lines as a calendar file (iCalendar, RFC 5545) holds them: TEXT
// escaped, lines of at most 75 octets folded, each ended by CR LF.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Breaks a content line (without its line end) into lines of at most 75
// octets, each further one starting with a space, never inside a UTF-8
// character; joins them with CR LF and ends the last.
std::string FoldedLine(std::string_view line);

// TEXT as iCalendar writes it: backslash, semicolon, comma and line breaks
// escaped; other control characters, which TEXT cannot hold, left out.
std::string EscapedText(std::string_view utf8);

// A calendar's lines as they are made, in memory that is used again once
// they have been handed on. An export of a million events puts a dozen
// pieces per event: each is copied into place here, the short fixed ones
// without a call into the C library.
class CalendarLines {
public:
    // As it is: whole lines, or a part of the line begun.
    void Put(std::string_view text) { std::memcpy(Room(text.size()), text.data(), text.size()); }
    // In decimal, with at least `width` characters, zeros after any sign.
    void PutNumber(long long value, int width = 0);
    void PutEscaped(std::string_view utf8);

    // A content line is put between these two: EndLine ends it, folded when
    // it is longer than a line may be.
    void BeginLine() { lineStart_ = size_; }
    void EndLine();

    std::string_view Text() const { return {text_.data(), size_}; }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

private:
    char* Room(std::size_t count) {
        if (text_.size() - size_ < count) Grow(count);
        char* const at = text_.data() + size_;
        size_ += count;
        return at;
    }
    void Grow(std::size_t count);

    std::string text_;  // its size is the room; size_ of it is used
    std::size_t size_ = 0;
    std::size_t lineStart_ = 0;
};
