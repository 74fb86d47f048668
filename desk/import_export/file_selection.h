#pragma once
// What the standard Open dialog hands back when it lets the user choose
// several files: the folder and then each file's name, every piece ending in
// a NUL and the whole in a second NUL; or, for one file, its full path.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::wstring> ChosenFiles(std::wstring_view buffer);

// The folder that holds the chosen file, for the next dialog to start in:
// everything before its name, a drive's root with its backslash ("C:\").
std::wstring FolderOfChosenFile(std::wstring_view path);
