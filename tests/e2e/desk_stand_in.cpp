// Stands in for the main program where a test only needs to see that it was
// started: it leaves a file beside itself and ends.
#include <windows.h>

#include <string>

#include "child_process.h"
#include "file_bytes.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    WriteBytes(BesideThisProgram("desk_started.txt"), "started");
    return 0;
}
