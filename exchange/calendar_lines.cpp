#include "calendar_lines.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxLineOctets = 75;
constexpr std::size_t kFirstRoom = 4096;

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Left out of TEXT: it has no way to hold them.
bool IsDroppedControl(char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F;
}

// Writes `utf8` escaped from `out` on; returns the end of what it wrote, at
// most twice the text's length past `out`.
char* WriteEscaped(std::string_view utf8, char* out) {
    for (const char c : utf8) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                *out++ = '\\';
                *out++ = c;
                break;
            case '\n':
                *out++ = '\\';
                *out++ = 'n';
                break;
            default:
                if (!IsDroppedControl(c)) *out++ = c;
        }
    }
    return out;
}
}  // namespace

std::string FoldedLine(std::string_view line) {
    std::string folded;
    std::size_t room = kMaxLineOctets;
    std::size_t position = 0;
    while (line.size() - position > room) {
        std::size_t end = position + room;
        // Back to the start of the character that would be cut.
        while (end > position && IsUtf8Continuation(line[end]))
            --end;
        if (end == position) end = position + room;  // no character starts here: not UTF-8
        folded.append(line.substr(position, end - position)).append(kLineEnd).append(" ");
        position = end;
        room = kMaxLineOctets - 1;  // the leading space counts
    }
    folded.append(line.substr(position)).append(kLineEnd);
    return folded;
}

std::string EscapedText(std::string_view utf8) {
    std::string escaped(utf8.size() * 2, '\0');
    escaped.resize(static_cast<std::size_t>(WriteEscaped(utf8, escaped.data()) - escaped.data()));
    return escaped;
}

void CalendarLines::PutNumber(long long value, int width) {
    char digits[24];  // a long long's 19 digits and its sign
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = digits;
    if (value < 0) Put(std::string_view(first++, 1));
    const auto shown = static_cast<int>(end - digits);
    if (shown < width)
        std::memset(Room(static_cast<std::size_t>(width - shown)), '0', width - shown);
    Put(std::string_view(first, static_cast<std::size_t>(end - first)));
}

void CalendarLines::PutEscaped(std::string_view utf8) {
    const std::size_t most = utf8.size() * 2;
    char* const start = Room(most);
    const char* const end = WriteEscaped(utf8, start);
    size_ -= most - static_cast<std::size_t>(end - start);
}

void CalendarLines::EndLine() {
    if (size_ - lineStart_ <= kMaxLineOctets) {
        Put(kLineEnd);
        return;
    }
    const std::string line(text_.data() + lineStart_, size_ - lineStart_);
    size_ = lineStart_;
    Put(FoldedLine(line));
}

void CalendarLines::Grow(std::size_t count) {
    text_.resize(std::max({text_.size() * 2, size_ + count, kFirstRoom}));
}
