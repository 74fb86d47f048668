#pragma once
// A code page for tests that need no Windows: ISO-8859-1, which holds
// exactly the first 256 code points, so "Zoë" converts and "Żak" does not.

#include "code_page.h"

CodePage Latin1CodePage();
