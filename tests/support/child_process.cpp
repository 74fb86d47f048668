/*
 * Starts a child process whose standard input and output are anonymous pipes, so a test can read
 * lines the child prints and signal it by closing its input. The constructor passes only the
 * child-side pipe ends to the child and keeps the parent-side ends, which it first makes
 * non-inheritable. The destructor terminates the child if it has not ended. The path helpers build
 * command lines for programs in the test executable's folder.
 */
#include "child_process.h"

#include <stdexcept>
#include <vector>

#include "wide_text.h"

namespace {
struct Pipe {
    UniqueHandle read;
    UniqueHandle write;
};

Pipe MakePipe() {
    // The pipes are created inheritable so that CreateProcessW, called with inheritance on, passes
    // the child-side ends to the child.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inheritable, 0)) throw std::runtime_error("CreatePipe failed");
    return {UniqueHandle(read), UniqueHandle(write)};
}

void KeepInThisProcess(const UniqueHandle& handle) {
    SetHandleInformation(handle.get(), HANDLE_FLAG_INHERIT, 0);
}
}  // namespace

ChildProcess::ChildProcess(const std::string& commandLine) {
    Pipe toChild = MakePipe();
    Pipe fromChild = MakePipe();
    // If these ends stayed inheritable, the child would hold a copy of its own input's write end,
    // and CloseInput would never give it end of file.
    KeepInThisProcess(toChild.write);
    KeepInThisProcess(fromChild.read);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = toChild.read.get();
    startup.hStdOutput = fromChild.write.get();
    // The child writes its errors to the test's own error stream.
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

    std::wstring mutableCommandLine = WideFromUtf8(commandLine);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, mutableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &info)) {
        throw std::runtime_error("cannot start " + commandLine);
    }
    process_ = UniqueHandle(info.hProcess);
    // The thread handle is wrapped only so that it is closed when the constructor returns.
    UniqueHandle thread(info.hThread);
    input_ = std::move(toChild.write);
    output_ = std::move(fromChild.read);
}

ChildProcess::~ChildProcess() {
    // A zero-length wait only checks whether the child has ended; if it has not, it is terminated
    // so it cannot outlive the test.
    if (!WaitForExit(0)) Kill();
}

bool ChildProcess::Kill() {
    TerminateProcess(process_.get(), 1);
    return WaitForSingleObject(process_.get(), 5000) == WAIT_OBJECT_0;
}

std::string ChildProcess::ReadLine() {
    std::string line;
    char c = 0;
    DWORD read = 0;
    // Reads one byte per call and stops at '\n', a failed read (the child closed its output) or a
    // zero-byte read. Dropping '\r' gives the same line for CRLF and LF endings.
    while (ReadFile(output_.get(), &c, 1, &read, nullptr) && read == 1 && c != '\n') {
        if (c != '\r') line.push_back(c);
    }
    return line;
}

void ChildProcess::CloseInput() { input_.Reset(); }

std::optional<unsigned long> ChildProcess::WaitForExit(unsigned long timeoutMs) {
    if (WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::string ModuleFilePath(HMODULE module) {
    // Starts at MAX_PATH and doubles whenever GetModuleFileNameW fills the whole buffer, which is
    // how it signals a cut-off path. For example, a 300-character path does not fit in 260 but
    // fits in 520.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string BesideThisProgram(const std::string& fileName) {
    const std::string path = ModuleFilePath(nullptr);
    // With no backslash, npos + 1 wraps to 0, and the result is just fileName.
    return path.substr(0, path.find_last_of('\\') + 1) + fileName;
}

// Built by appending: GCC 12 at -O3 takes `"literal" + std::string&&`, which
// inserts at the front, for an overlapping copy (-Wrestrict, a false alarm
// that stops an optimised build).
std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string CommandLineOf(const std::string& program, const std::string& arguments) {
    return Quoted(program) + " " + arguments;
}
