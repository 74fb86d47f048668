// Stands in for the viewer that the shell starts to open a file: it notes the
// file it was given beside itself and ends (see harness/shell_open_recorder.h).
#include <windows.h>

#include <shellapi.h>

#include <fstream>
#include <string>

#include "child_process.h"
#include "file_system_path.h"
#include "shell_open_recorder.h"
#include "wide_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Noted in UTF-8 as it arrived in UTF-16: a path the shell was handed
    // through the ANSI code page has lost what the code page lacks.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::string opened = argv && argc > 1 ? Utf8FromWide(argv[1]) : std::string();
    if (argv) LocalFree(argv);
    std::ofstream record(FileSystemPath(BesideThisProgram(kShellOpenRecordFile)), std::ios::app);
    record << opened << '\n';
    return 0;
}
