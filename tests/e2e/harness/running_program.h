#pragma once
// A program started by a test. Whatever happens in the test, the process is
// ended when the object goes, so no test leaves a program running.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "unique_handle.h"

class RunningProgram {
public:
    // Starts the program file at `path` with no arguments, in its own folder.
    explicit RunningProgram(const std::string& path);
    ~RunningProgram();
    RunningProgram(RunningProgram&&) = default;
    RunningProgram& operator=(RunningProgram&&) = default;

    DWORD ProcessId() const { return processId_; }
    // The exit code once it has ended within `timeout`; nothing while it runs.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);
    bool IsRunning();

private:
    UniqueHandle process_;
    DWORD processId_ = 0;
};

// The processes started from the program file at `path` that still run.
// A program that started another before it ended leaves it here at once: the
// new process exists as soon as its start returns.
std::vector<DWORD> ProcessesOf(const std::string& path);

// Ends every process started from the program file at `path` (for programs
// that were started by the programs under test, not by the test itself).
void EndProcessesOf(const std::string& path);

// Asks a running notifier, wherever it was started from, to end as the main
// program does, and waits until its window is gone.
void EndAnyRunningNotifier();
