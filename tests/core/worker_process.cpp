#include "worker_process.h"

#include <windows.h>

#include "file_access_lock.h"

std::string PrivateLockName(const std::string& purpose) {
    return std::string(kFileAccessMutexName) + purpose + std::to_string(GetCurrentProcessId());
}

std::string WorkerCommand(const std::string& mode, const std::string& path, const std::string& lock,
                          const std::string& more) {
    return "\"" + BesideThisProgram("events_file_worker.exe") + "\" " + mode + " \"" + path +
           "\" " + lock + (more.empty() ? "" : " " + more);
}

std::string LastLineOf(ChildProcess& worker) {
    std::string last;
    for (std::string line = worker.ReadLine(); !line.empty(); line = worker.ReadLine())
        last = line;
    return last;
}
