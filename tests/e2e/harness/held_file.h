#pragma once
// Another program holding a file open without sharing it, for as long as the
// object lives, as an editor or a backup tool may: nobody else can open,
// replace, move or delete it meanwhile. The holder is file_holder.exe, built
// beside the test program.

#include <string>

#include "child_process.h"

class HeldFile {
public:
    // `path` is UTF-8.
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool IsHeld() const { return held_; }

private:
    ChildProcess holder_;
    bool held_ = false;
};
