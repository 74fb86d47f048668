/*
 * Reads what a Windows program file reports about itself. VersionResource copies the file's whole
 * version block once in its constructor, and FileVersion, ProductVersion and String then query
 * that copy with VerQueryValueA, so the pointers they get point into block_. EmbeddedManifest maps
 * the file as data only and copies out manifest resource 1.
 */
#include "program_resources.h"

#include <windows.h>

#include <cstdio>
#include <stdexcept>

#include "loaded_library.h"

namespace {
std::string VersionText(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}
}  // namespace

VersionResource::VersionResource(const std::string& file) {
    DWORD ignored = 0;
    // A size of 0 means there is no version resource or the file cannot be read.
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (size == 0) throw std::runtime_error("no version resource in " + file);
    block_.resize(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, block_.data())) {
        throw std::runtime_error("cannot read the version resource of " + file);
    }
}

namespace {
const VS_FIXEDFILEINFO* FixedInfo(const std::vector<char>& block) {
    void* info = nullptr;
    UINT size = 0;
    // The root path "\\" yields the fixed-size structure, and the size check refuses a block too
    // short to hold one.
    if (!VerQueryValueA(block.data(), "\\", &info, &size) || size < sizeof(VS_FIXEDFILEINFO)) {
        throw std::runtime_error("no fixed version information");
    }
    return static_cast<const VS_FIXEDFILEINFO*>(info);
}
}  // namespace

std::string VersionResource::FileVersion() const {
    const auto* fixed = FixedInfo(block_);
    return VersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

std::string VersionResource::ProductVersion() const {
    const auto* fixed = FixedInfo(block_);
    return VersionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
}

std::string VersionResource::String(const std::string& name) const {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* translations = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", &translations, &size) ||
        size < sizeof(Translation)) {
        return {};
    }
    const auto* first = static_cast<const Translation*>(translations);
    char language[16];
    // Language and code page each become four hex digits, so 0x0409 and 0x04b0 give "040904b0",
    // the key of that language's string table.
    std::snprintf(language, sizeof language, "%04x%04x", first->language, first->codePage);
    void* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\") + language + "\\" + name;
    // A zero length also returns empty, which keeps length - 1 below from wrapping.
    if (!VerQueryValueA(block_.data(), path.c_str(), &value, &length) || length == 0) return {};
    // The length counts the terminating NUL.
    return std::string(static_cast<const char*>(value), length - 1);
}

std::string EmbeddedManifest(const std::string& file) {
    // Loaded as data, only for its resources.
    const LoadedLibrary module(file.c_str(),
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module.IsLoaded()) throw std::runtime_error("cannot load the resources of " + file);
    const HRSRC resource = FindResourceA(module.get(), MAKEINTRESOURCEA(1), RT_MANIFEST);
    if (!resource) return {};
    const HGLOBAL loaded = LoadResource(module.get(), resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    // The bytes are copied into the string while module is still in scope.
    return std::string(static_cast<const char*>(bytes), SizeofResource(module.get(), resource));
}
