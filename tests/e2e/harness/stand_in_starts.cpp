#include "stand_in_starts.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "desktop.h"
#include "file_system_path.h"
#include "running_program.h"
#include "stand_in_notifier.h"

namespace {
std::vector<std::string> NotedStarts(const ProgramFolder& folder) {
    std::vector<std::string> ids;
    std::ifstream starts(FileSystemPath(folder.File(kStandInStartsFile)));
    for (std::string line; std::getline(starts, line);)
        ids.push_back(line);
    return ids;
}

bool EveryRunningStartNoted(const ProgramFolder& folder) {
    const std::vector<std::string> noted = NotedStarts(folder);
    const std::vector<DWORD> running = ProcessesOf(folder.Notifier());
    // Ids are compared as decimal text; with no process running, all_of is true at once and the
    // count is whatever was noted.
    return std::all_of(running.begin(), running.end(), [&](DWORD id) {
        return std::find(noted.begin(), noted.end(), std::to_string(id)) != noted.end();
    });
}
}  // namespace

int NotifierStartsNoted(const ProgramFolder& folder) {
    WaitUntil([&] { return EveryRunningStartNoted(folder); });
    return static_cast<int>(NotedStarts(folder).size());
}
