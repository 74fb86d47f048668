#pragma once
// Gathers many small pieces of a file's content into large blocks, so that a
// file written as it is produced costs a few system calls per megabyte and
// never needs its whole content in memory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class BlockWriter {
public:
    // Writes one block in full; false when it could not.
    using WriteBlock = std::function<bool(std::string_view block)>;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    explicit BlockWriter(WriteBlock writeBlock);
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Once a block could not be written, later pieces are dropped: the
    // content is lost anyway, and Finish says so.
    void Write(std::string_view piece);
    // Writes what is gathered; true when every piece reached `writeBlock`.
    [[nodiscard]] bool Finish();

private:
    bool Flush();

    WriteBlock writeBlock_;
    std::string gathered_;
    bool failed_ = false;
};
