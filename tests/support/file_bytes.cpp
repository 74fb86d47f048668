/*
 * Reads or writes a whole file in binary mode. The UTF-8 path goes through FileSystemPath, and
 * both functions throw when the file cannot be opened, or, for writing, when the written bytes
 * cannot be flushed.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "file_system_path.h"

std::string ReadBytes(const std::string& path) {
    std::ifstream in(FileSystemPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(FileSystemPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}
