/*
 * Starts a program file that sits beside this one. The path is built from ProgramDirectory and
 * converted to UTF-16 for CreateProcessW. The call then waits briefly for the new program to
 * become idle before reporting success.
 */
#include "program_launch.h"

#include <windows.h>

#include "program_directory.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {
// How long a started program may take to reach its message loop.
constexpr DWORD kStartedIdleWaitMs = 2000;
}  // namespace

bool StartProgramBesideThis(const std::string& fileName) {
    const std::wstring path = WideFromUtf8(ProgramDirectory() + fileName);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    // The wait's result is not checked, so a program that is slow to go idle, or has no message
    // loop, still counts as started.
    WaitForInputIdle(process.get(), kStartedIdleWaitMs);
    return true;
}
