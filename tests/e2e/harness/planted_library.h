#pragma once
// A library planted beside a program under the name of a system library, as
// a file a web page dropped into Downloads could be. It provides nothing and,
// once a process loads it, leaves a file beside that process's program.
//
// Windows looks for a library that is not one of its known DLLs in the
// program's folder before the system folder, unless the program restricts
// the search. Wine prefers its own built-in copy wherever it looks; told to
// take a file it finds, it searches as Windows does, and so it is told, for
// this library and this program, while the object lives.

#include <string>

class PlantedLibrary {
public:
    // `libraryName` such as "UXTHEME.DLL", planted in the folder of the
    // program file `programPath`.
    PlantedLibrary(const std::string& programPath, const std::string& libraryName);
    ~PlantedLibrary();
    PlantedLibrary(const PlantedLibrary&) = delete;
    PlantedLibrary& operator=(const PlantedLibrary&) = delete;

    // Whether a process has loaded it since it was planted.
    bool Loaded() const;

private:
    std::string overridesKey_;
    std::string overrideName_;
    std::string loadedFile_;
};

// The file the planted library leaves beside the program of the process that
// loaded it under `libraryName`.
inline std::string LoadedMarkerFor(const std::string& libraryName) {
    return libraryName + ".loaded";
}
