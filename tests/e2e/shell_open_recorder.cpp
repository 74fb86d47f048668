// Stands in for the viewer that the shell starts to open a file: it notes the
// file it was given beside itself and ends (see harness/shell_open_recorder.h).
#include <windows.h>

#include <cstdlib>
#include <fstream>

#include "child_process.h"
#include "shell_open_recorder.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::ofstream record(BesideThisProgram(kShellOpenRecordFile), std::ios::app);
    record << (__argc > 1 ? __argv[1] : "") << '\n';
    return 0;
}
