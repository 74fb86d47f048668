#pragma once
// The starts of the notifier's stand-in, which the tests that count the
// notifier's starts copy into the program folder in the notifier's place.

#include "program_folder.h"

// How many times the stand-in in `folder` was started, once every start is
// noted. Call it after the program that may start the stand-in has ended:
// each stand-in started by then either has noted its process id and perhaps
// ended, or still runs, and notes its id first thing; so once every one that
// runs has noted its id, the count is whole.
int NotifierStartsNoted(const ProgramFolder& folder);
