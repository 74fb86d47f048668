#pragma once
// A message box whose text may hold a path: the text is UTF-8 and shown
// through the wide function, so a folder named in any script shows as it is.

#include <windows.h>

#include <string>

int MessageBoxUtf8(HWND owner, const std::string& text, const char* caption, UINT style);
