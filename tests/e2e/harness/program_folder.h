#pragma once
// A fresh folder holding copies of the programs, as a user's installation
// would, with the events file beside them. Programs it started from there are
// ended before the folder is removed.

#include <string>
#include <string_view>

#include "temp_dir.h"

class ProgramFolder {
public:
    // Letters that no one ANSI code page holds: a path that passes through
    // one anywhere loses them, and the programs then find nothing of theirs.
    static constexpr char kOutsideCodePage[] = "Żółw 日本 events";

    // `label` begins the folder's name.
    explicit ProgramFolder(std::string_view label = kOutsideCodePage);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Full path (UTF-8) of `name` in the folder.
    std::string File(const std::string& name) const { return folder_.File(name); }
    std::string Notifier() const;
    std::string Desk() const;

    std::string EventsFile() const { return File("events.csv"); }
    void WriteEventsFile(std::string_view bytes) const;

private:
    TempDir folder_;
};
