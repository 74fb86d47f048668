/*
 * Starts, watches and ends processes through Win32 handles. RunningProgram owns the handle of a
 * program it started and terminates it in its destructor if it still runs. ProcessesOf finds
 * processes by comparing each one's full image path with the given path, ignoring case, and
 * EndProcessesOf terminates those. EndAnyRunningNotifier instead finds the notifier by its window
 * class and asks it to close.
 */
#include "running_program.h"

#include <tlhelp32.h>

#include "desktop.h"
#include "shared_names.h"
#include "wide_text.h"

#include <stdexcept>
#include <vector>

namespace {
constexpr DWORD kEndWaitMs = 5000;

// Keeps the trailing separator and accepts either slash, so the folder of "C:\a\b.exe" is "C:\a\".
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

// Starts with MAX_PATH characters and doubles the buffer while the call reports it too small. On
// success, size holds the length without the NUL, so the resize trims the padding; any other
// failure gives an empty path, which matches no program.
std::wstring ImagePathOf(HANDLE process) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD size = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
            path.resize(size);
            return path;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
        path.resize(path.size() * 2);
    }
}

void EndAndWait(HANDLE process) {
    TerminateProcess(process, 1);
    // The wait is bounded, so this returns after five seconds even if the process has not yet
    // gone.
    WaitForSingleObject(process, kEndWaitMs);
}
}  // namespace

RunningProgram::RunningProgram(const std::string& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const std::wstring folder = WideFromUtf8(FolderOf(path));
    // The program starts in its own folder, so files it opens by a relative name are looked for
    // beside it.
    if (!CreateProcessW(WideFromUtf8(path).c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
        throw std::runtime_error("cannot start " + path);
    }
    process_ = UniqueHandle(info.hProcess);
    // The thread handle is not needed; wrapping it closes it when the constructor ends.
    UniqueHandle thread(info.hThread);
    processId_ = info.dwProcessId;
}

RunningProgram::~RunningProgram() {
    // A moved-from object holds no valid handle and ends nothing.
    if (process_.IsValid() && IsRunning()) EndAndWait(process_.get());
}

std::optional<DWORD> RunningProgram::WaitForExit(std::chrono::milliseconds timeout) {
    // Anything but the process ending, a timeout or a failed wait alike, yields nothing.
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

// A zero timeout only polls, without blocking.
bool RunningProgram::IsRunning() { return !WaitForExit(std::chrono::milliseconds(0)); }

std::vector<DWORD> ProcessesOf(const std::string& path) {
    std::vector<DWORD> matching;
    const std::wstring widePath = WideFromUtf8(path);
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid()) return matching;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
        // Processes that cannot be opened for querying are passed over.
        const UniqueHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (process.IsValid() &&
            lstrcmpiW(ImagePathOf(process.get()).c_str(), widePath.c_str()) == 0) {
            matching.push_back(entry.th32ProcessID);
        }
    }
    return matching;
}

void EndProcessesOf(const std::string& path) {
    for (const DWORD id : ProcessesOf(path)) {
        // The ids were gathered earlier; a process that ended meanwhile fails to open and is
        // skipped.
        const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (process.IsValid()) EndAndWait(process.get());
    }
}

void EndAnyRunningNotifier() {
    // True only once no window of the notifier's class remains; while one does, WM_CLOSE is posted
    // to it again on each try.
    WaitUntil([] {
        const HWND notifier = FindWindowA(kNotifierWindowClass, nullptr);
        if (notifier) PostMessageA(notifier, WM_CLOSE, 0, 0);
        return notifier == nullptr;
    });
}
