// The library that PlantedLibrary plants: it provides nothing, and tells
// that it was loaded, and under which name, by a file beside the program.
#include <windows.h>

#include <string>

#include "child_process.h"
#include "file_bytes.h"
#include "planted_library.h"

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const std::string path = ModuleFilePath(self);
        WriteBytes(BesideThisProgram(LoadedMarkerFor(path.substr(path.rfind('\\') + 1))), "loaded");
    }
    return TRUE;
}
