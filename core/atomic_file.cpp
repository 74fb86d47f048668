#include "atomic_file.h"

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }
