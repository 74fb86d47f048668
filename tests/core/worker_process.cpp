/*
 * Builds the command line that runs events_file_worker.exe with a mode, the quoted file path, a
 * lock name and any extra arguments, and reads a worker's output through to its final report line.
 */
#include "worker_process.h"

#include <windows.h>

#include "file_access_lock.h"

std::string PrivateLockName(const std::string& purpose) {
    // Ending the name with this process's id keeps it apart from the real file-access mutex and
    // from any other test process running at the same time.
    return std::string(kFileAccessMutexName) + purpose + std::to_string(GetCurrentProcessId());
}

std::string WorkerCommand(const std::string& mode, const std::string& path, const std::string& lock,
                          const std::string& more) {
    std::string arguments = mode + " " + Quoted(path) + " " + lock;
    if (!more.empty()) arguments += " " + more;
    return CommandLineOf(BesideThisProgram("events_file_worker.exe"), arguments);
}

std::string LastLineOf(ChildProcess& worker) {
    std::string last;
    // The loop keeps only the latest line and stops at the first empty one, so the result is the
    // report that each worker prints last.
    for (std::string line = worker.ReadLine(); !line.empty(); line = worker.ReadLine())
        last = line;
    return last;
}
