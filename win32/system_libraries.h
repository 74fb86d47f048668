#pragma once
// Libraries come from the system folder only. Windows would otherwise look
// for a library in the program's own folder first, and a program unpacked
// into Downloads, where browsers drop whatever a web page offers, would load
// any file there that bears the name of a library it asks for.

#include "loaded_library.h"

// From now on, every library the process loads by name, directly or on
// behalf of the system (shell, common dialogs), is searched for in the
// system folder only. Called first thing in both programs. Needs Windows 8
// (or 7 with its loader update); on older systems nothing changes.
void SearchSystemFolderOnlyForLibraries();

// A library that ships with Windows, loaded from the system folder whatever
// lies beside the program.
LoadedLibrary LoadSystemLibrary(const char* fileName);

// The function `name` of a loaded library as a pointer of type `Function`;
// null when the library or the function is missing.
template <typename Function>
Function FindFunction(HMODULE library, const char* name) {
    if (!library) return nullptr;
    // Through the generic function pointer type, which converts to any other
    // without a warning about mismatched signatures.
    const auto generic = reinterpret_cast<void (*)()>(GetProcAddress(library, name));
    return reinterpret_cast<Function>(generic);
}
