/*
 * The temporary file is the target path plus ".tmp", and whole content is handed to the piecewise
 * writer as a single piece.
 */
#include "atomic_file.h"

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    return WriteFileAtomicallyAsProduced(path,
                                         [content](const ContentSink& sink) { sink(content); });
}
