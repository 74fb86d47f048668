#pragma once
// What a program file says of itself, read as Windows and Explorer read it:
// its version resource (GetFileVersionInfoA, VerQueryValueA) and its manifest.

#include <string>
#include <vector>

class VersionResource {
public:
    // Throws when the file has no version resource.
    explicit VersionResource(const std::string& file);

    // "major.minor.patch.build" of the fixed part.
    std::string FileVersion() const;
    std::string ProductVersion() const;
    // A value of the string table of the file's first language, or nothing
    // when there is none by that name.
    std::string String(const std::string& name) const;

private:
    std::vector<char> block_;
};

// The text of the manifest (RT_MANIFEST 1) embedded in a program; empty when
// it has none.
std::string EmbeddedManifest(const std::string& file);
