#include "system_libraries.h"

#include <windows.h>

#include <string>

namespace {
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Looked up rather than imported: a program that imports it does not start
// at all on a Windows 7 without the loader update.
SetDefaultDllDirectoriesFunction SetDefaultDllDirectoriesIfPresent() {
    return FindFunction<SetDefaultDllDirectoriesFunction>(GetModuleHandleA("kernel32.dll"),
                                                          "SetDefaultDllDirectories");
}

std::string SystemFolderFile(const char* fileName) {
    const UINT size = GetSystemDirectoryA(nullptr, 0);
    if (size == 0) return {};
    std::string folder(size, '\0');
    const UINT length = GetSystemDirectoryA(folder.data(), size);
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    return folder + "\\" + fileName;
}
}  // namespace

void SearchSystemFolderOnlyForLibraries() {
    if (const auto setDefault = SetDefaultDllDirectoriesIfPresent()) {
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

LoadedLibrary LoadSystemLibrary(const char* fileName) {
    LoadedLibrary library(fileName, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // A system without the loader update refuses the flag; the full path in
    // the system folder says the same there, and the altered search finds
    // the library's own dependencies beside it.
    if (!library.IsLoaded() && GetLastError() == ERROR_INVALID_PARAMETER) {
        const std::string path = SystemFolderFile(fileName);
        if (!path.empty()) library = LoadedLibrary(path.c_str(), LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return library;
}
