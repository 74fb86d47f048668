#include "file_selection.h"

std::vector<std::string> ChosenFiles(std::string_view buffer) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < buffer.size();) {
        const std::size_t end = buffer.find('\0', start);
        if (end == start) break;  // the second NUL: the end of the list
        const std::size_t stop = end == std::string_view::npos ? buffer.size() : end;
        pieces.push_back(buffer.substr(start, stop - start));
        start = stop + 1;
    }
    if (pieces.size() <= 1) return {pieces.begin(), pieces.end()};
    std::string folder(pieces.front());
    // A drive's root ("C:\") already ends in its backslash.
    if (folder.back() != '\\') folder += '\\';
    std::vector<std::string> files;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        files.push_back(folder + std::string(pieces[i]));
    return files;
}
