#include "block_writer.h"

#include <utility>

BlockWriter::BlockWriter(WriteBlock writeBlock) : writeBlock_(std::move(writeBlock)) {
    gathered_.reserve(kBlockBytes);
}

bool BlockWriter::Flush() {
    if (!failed_ && !gathered_.empty() && !writeBlock_(gathered_)) failed_ = true;
    gathered_.clear();
    return !failed_;
}

void BlockWriter::Write(std::string_view piece) {
    if (failed_) return;
    if (gathered_.size() + piece.size() <= kBlockBytes) {
        gathered_.append(piece);
        return;
    }
    if (!Flush()) return;
    // A piece as large as a block goes on as it is rather than through a copy.
    if (piece.size() >= kBlockBytes) {
        if (!writeBlock_(piece)) failed_ = true;
        return;
    }
    gathered_.append(piece);
}

bool BlockWriter::Finish() { return Flush(); }
