#pragma once
// What the standard Open dialog hands back when it lets the user choose
// several files: the folder and then each file's name, every piece ending in
// a NUL and the whole in a second NUL; or, for one file, its full path.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> ChosenFiles(std::string_view buffer);
