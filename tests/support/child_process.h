#pragma once
// A program started by a test, talking over its standard input and output.
// The process is ended when the object goes, so no test leaves one behind.

#include <optional>
#include <string>

#include "unique_handle.h"

class ChildProcess {
public:
    // `commandLine` is UTF-8, as every path in it is.
    explicit ChildProcess(const std::string& commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the child wrote, without its line end; empty at the end
    // of its output.
    std::string ReadLine();
    void CloseInput();
    // The exit code, or nothing when it still runs after `timeoutMs`.
    std::optional<unsigned long> WaitForExit(unsigned long timeoutMs);
    // Ends the process at once, wherever it is, as a crash or the task
    // manager would; true once it is gone.
    bool Kill();

private:
    UniqueHandle process_;
    UniqueHandle input_;
    UniqueHandle output_;
};

// Full path (UTF-8) of the file of a module loaded in this process (null:
// the program itself).
std::string ModuleFilePath(HMODULE module);

// Full path of a file in the folder of the running test program.
std::string BesideThisProgram(const std::string& fileName);

// `text` in double quotes, as a command line needs a path that may hold spaces.
std::string Quoted(const std::string& text);

// The command line that runs `program` (a full path) with `arguments`.
std::string CommandLineOf(const std::string& program, const std::string& arguments);
