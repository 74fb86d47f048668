/*
 * Copies the built library into the program's folder under the system library's name, and adds a
 * Wine override for that program and library so that the planted file is taken before Wine's own
 * copy. The destructor removes the override but leaves the copied file in place. Loaded only
 * checks for the marker file beside the program.
 */
#include "planted_library.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "raw_registry.h"
#include "wide_text.h"

namespace {
// Both helpers put the last backslash in the folder part. A path without one gives an empty folder
// and the whole path as the file name, because npos + 1 wraps to 0.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }
std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// Wine names a library in its overrides in lower case, without ".dll".
std::string OverrideNameOf(const std::string& libraryName) {
    // "UXTHEME.DLL" becomes "uxtheme": the text from the last dot on is cut, then every letter is
    // lowered.
    std::string name = libraryName.substr(0, libraryName.rfind('.'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}
}  // namespace

PlantedLibrary::PlantedLibrary(const std::string& programPath, const std::string& libraryName)
    : overridesKey_("Software\\Wine\\AppDefaults\\" + FileNameOf(programPath) + "\\DllOverrides"),
      overrideName_(OverrideNameOf(libraryName)),
      loadedFile_(FolderOf(programPath) + LoadedMarkerFor(libraryName)) {
    const std::string planted = FolderOf(programPath) + libraryName;
    // With FALSE the copy overwrites a file of the same name already in the folder.
    if (!CopyFileW(WideFromUtf8(QUILLON_PLANTED_LIBRARY).c_str(), WideFromUtf8(planted).c_str(),
                   FALSE)) {
        throw std::runtime_error("cannot plant " + planted);
    }
    // The 15-byte length keeps the literal's terminating NUL, which a string built from the bare
    // literal would stop before; "native,builtin" makes Wine try the file it finds before its
    // built-in one.
    StoreRawValue(overridesKey_, overrideName_, REG_SZ, std::string("native,builtin\0", 15));
}

PlantedLibrary::~PlantedLibrary() { DeleteUserValue(overridesKey_, overrideName_); }

bool PlantedLibrary::Loaded() const {
    return GetFileAttributesW(WideFromUtf8(loadedFile_).c_str()) != INVALID_FILE_ATTRIBUTES;
}
