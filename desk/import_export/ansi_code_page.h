#pragma once
// The user's ANSI code page, the one every text of the program is in, as the
// import and the export convert to and from it.

#include <string>
#include <string_view>

#include "code_page.h"

CodePage AnsiCodePage();
