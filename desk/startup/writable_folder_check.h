#pragma once
// Whether the events file can be saved at all, told before the user types
// anything rather than at the first save.

#include "desk_state.h"

// Says once, with the folder and what to do, when nothing can be written in
// the folder that holds the events file (a read-only folder, one under
// Program Files that the user may not change, or a folder named in the
// events file's name that is not there).
void WarnWhenFolderUnwritable(const DeskState& desk);
