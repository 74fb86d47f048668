#include "common_controls.h"

#include <commctrl.h>

#include "system_libraries.h"

// Looked up rather than imported: an imported library would be searched for
// beside the program before the program could restrict the search. The
// manifest's dependency redirects the load to version 6.
LoadedLibrary InitialiseCommonControls() {
    LoadedLibrary library = LoadSystemLibrary("comctl32.dll");
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    if (const auto init = FindFunction<InitFunction>(library.get(), "InitCommonControlsEx")) {
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof(classes);
        classes.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
        init(&classes);
    }
    return library;
}
