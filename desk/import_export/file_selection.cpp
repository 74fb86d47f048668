#include "file_selection.h"

namespace {
constexpr wchar_t kSeparator = L'\\';
}  // namespace

std::vector<std::wstring> ChosenFiles(std::wstring_view buffer) {
    std::vector<std::wstring_view> pieces;
    for (std::size_t start = 0; start < buffer.size();) {
        const std::size_t end = buffer.find(L'\0', start);
        if (end == start) break;  // the second NUL: the end of the list
        const std::size_t stop = end == std::wstring_view::npos ? buffer.size() : end;
        pieces.push_back(buffer.substr(start, stop - start));
        start = stop + 1;
    }
    if (pieces.size() <= 1) return {pieces.begin(), pieces.end()};
    std::wstring folder(pieces.front());
    // A drive's root ("C:\") already ends in its backslash.
    if (folder.back() != kSeparator) folder += kSeparator;
    std::vector<std::wstring> files;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        files.push_back(folder + std::wstring(pieces[i]));
    return files;
}

std::wstring FolderOfChosenFile(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring_view::npos) return {};
    // "C:\a.vcf" keeps the root's backslash; so does "\\server\share\" only
    // as far as the share, which is where its files are.
    const bool root = separator == 0 || (separator == 2 && path[1] == L':');
    return std::wstring(path.substr(0, root ? separator + 1 : separator));
}
