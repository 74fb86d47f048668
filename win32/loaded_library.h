#pragma once
// Sole owner of a library loaded at run time, freed when the owner goes.

#include <windows.h>

#include <utility>

class LoadedLibrary {
public:
    // A library that cannot be loaded gives an owner of nothing. `flags` as
    // for LoadLibraryEx, for example to load a program file only for its
    // resources.
    explicit LoadedLibrary(const char* fileName, DWORD flags = 0)
        : module_(LoadLibraryExA(fileName, nullptr, flags)) {}
    ~LoadedLibrary() { Reset(); }

    LoadedLibrary(LoadedLibrary&& other) noexcept
        : module_(std::exchange(other.module_, nullptr)) {}
    LoadedLibrary& operator=(LoadedLibrary&& other) noexcept {
        if (this != &other) {
            Reset();
            module_ = std::exchange(other.module_, nullptr);
        }
        return *this;
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE get() const { return module_; }
    bool IsLoaded() const { return module_ != nullptr; }

    void Reset() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
    }

private:
    HMODULE module_ = nullptr;
};
