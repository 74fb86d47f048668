#pragma once
// The common controls of version 6, which the programs' manifests ask for,
// draw every control with the system's visual styles.

#include "loaded_library.h"

// Loads the common controls from the system folder and registers their
// window classes. The library stays loaded while the returned owner lives,
// which is the whole run. Should it be missing, the controls keep the
// system's classic look and the program works as before.
LoadedLibrary InitialiseCommonControls();
