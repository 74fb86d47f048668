/*
 * Replaces a file atomically. Content from a producer callback goes through a BlockWriter into a
 * temporary file, which is flushed to disk and then moved over the target in one call. On any
 * failure the temporary file is deleted and the target is left as it was. The error from the first
 * failing system call is kept per thread for LastWriteFailureReason.
 */
#include <windows.h>

#include <algorithm>

#include "atomic_file.h"
#include "block_writer.h"
#include "system_error_text.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {
// Taken where the write failed: what runs after it (closing, deleting the
// temporary file) sets errors of its own.
thread_local DWORD lastFailure = ERROR_SUCCESS;

// Takes GetLastError at once, before later calls overwrite it, and returns false so that callers
// can write "return Failed()".
bool Failed() {
    lastFailure = GetLastError();
    return false;
}

bool WriteAll(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so content goes in chunks of at most 1 MiB, and a
        // partial write advances by what was written.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 20));
        if (!WriteFile(file, content.data(), chunk, &written, nullptr)) return Failed();
        // A successful call that wrote nothing would loop forever, so it is recorded as a write
        // fault.
        if (written == 0) {
            lastFailure = ERROR_WRITE_FAULT;
            return false;
        }
        content.remove_prefix(written);
    }
    return true;
}

bool WriteAndFlush(const std::wstring& path,
                   const std::function<void(const ContentSink&)>& produce) {
    // Share mode 0 keeps others from opening the temporary file while it is written. CREATE_ALWAYS
    // truncates any file left at that path.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return Failed();
    BlockWriter writer([&file](std::string_view block) { return WriteAll(file.get(), block); });
    produce([&writer](std::string_view piece) { writer.Write(piece); });
    // The results of individual Write calls are not checked; whether writing succeeded is taken
    // from Finish.
    if (!writer.Finish()) return false;
    // Flushing before the move puts the data on disk before it replaces the target.
    return FlushFileBuffers(file.get()) != 0 || Failed();
}
}  // namespace

bool WriteFileAtomicallyAsProduced(const std::string& path,
                                   const std::function<void(const ContentSink&)>& produce) {
    const std::wstring target = WideFromUtf8(path);
    const std::wstring temporary = WideFromUtf8(TemporaryPathFor(path));
    if (WriteAndFlush(temporary, produce)) {
        // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been written to
        // disk.
        if (MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        Failed();
    }
    // Reached on every failure, including a failed open where there is no temporary file to
    // delete.
    DeleteFileW(temporary.c_str());
    return false;
}

std::string LastWriteFailureReason() {
    // Returns empty text when no failure has been recorded on this thread.
    return lastFailure == ERROR_SUCCESS ? std::string() : SystemErrorText(lastFailure);
}
