#pragma once
// A fresh folder holding copies of the programs, as a user's installation
// would, with the events file beside them. Programs it started from there are
// ended before the folder is removed.

#include <string>
#include <string_view>

#include "temp_dir.h"

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Full path of `name` in the folder.
    std::string File(const std::string& name) const { return folder_.File(name); }
    std::string Notifier() const;
    std::string Desk() const;

    std::string EventsFile() const { return File("events.csv"); }
    void WriteEventsFile(std::string_view bytes) const;

private:
    TempDir folder_;
};
