#pragma once
// Whole-file reads and writes for tests that compare files byte for byte.

#include <string>
#include <string_view>

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
