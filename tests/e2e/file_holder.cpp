// Another program holding a file open with no sharing at all, as an editor or
// a backup tool may: nobody else can open, replace or delete it meanwhile.
// Usage: file_holder PATH
// Writes "held" once the file is open, or "failed" when it cannot be opened,
// and keeps it open until its input closes.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "unique_handle.h"

int main() {
    // The path in UTF-16: the ANSI arguments lose a folder named in another
    // script.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) return 2;
    const UniqueHandle file(CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    LocalFree(argv);
    std::puts(file.IsValid() ? "held" : "failed");
    std::fflush(stdout);
    if (!file.IsValid()) return 1;

    char discard[64];
    while (std::fgets(discard, sizeof discard, stdin)) {
    }
    return 0;
}
