#pragma once
// A fresh, empty folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
public:
    // `label` begins the folder's name; the programs' folders are named in
    // scripts the ANSI code page lacks, as users' folders may be.
    explicit TempDir(std::string_view label = "quillon-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Full path of `name` inside the folder, as the programs' own code takes
    // it: UTF-8.
    std::string File(const std::string& name) const;

private:
    std::filesystem::path path_;
};
