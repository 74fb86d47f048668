#pragma once
// Paths travel through the programs as UTF-8 text, which holds every name
// Windows allows in a folder; the ANSI code page does not, and a path through
// it loses what the code page lacks ("Żółw" becomes "Zólw", "日本" "??").
// This is where such a text becomes what the file functions take: UTF-16 on
// Windows, the bytes themselves elsewhere.

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path FileSystemPath(std::string_view utf8Path);

// The path back as UTF-8 text.
std::string Utf8PathText(const std::filesystem::path& path);
