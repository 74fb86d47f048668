#include "unwritable_folder.h"

#include <windows.h>

#include <stdexcept>

#include "desktop.h"
#include "system_libraries.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {
// Wine's own export: the host's name for a Windows path.
using UnixFileName = char*(CDECL*)(const wchar_t* path);
// Wine starts a host program handed to CreateProcess, and gives back no
// process to wait for: the tests wait for its effect instead.
constexpr wchar_t kHostChmod[] = L"Z:\\bin\\chmod";
// The superuser writes whatever the permissions say; only a folder marked
// immutable refuses it too.
constexpr wchar_t kHostChattr[] = L"Z:\\usr\\bin\\chattr";
constexpr auto kPermissionsTakeHold = 3s;

std::string HostPathOf(const std::string& folder) {
    const auto unixFileName = FindFunction<UnixFileName>(GetModuleHandleW(L"kernel32.dll"),
                                                         "wine_get_unix_file_name");
    if (!unixFileName) throw std::runtime_error("not under Wine: cannot take write access away");
    char* name = unixFileName(WideFromUtf8(folder).c_str());
    if (!name) throw std::runtime_error("no host path for " + folder);
    std::string path(name);
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

// False when the program could not be started.
bool RunOnHost(const wchar_t* program, const std::string& argument, const std::string& hostPath) {
    std::wstring commandLine =
        L"host " + WideFromUtf8(argument) + L" \"" + WideFromUtf8(hostPath) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return false;
    }
    const UniqueHandle process(info.hProcess);
    const UniqueHandle thread(info.hThread);
    return true;
}

bool CanMakeFileIn(const std::string& folder) {
    const std::wstring probe = WideFromUtf8(folder + "\\write probe");
    const UniqueHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.IsValid();
}

std::string WithoutTrailingBackslash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}
}  // namespace

UnwritableFolder::UnwritableFolder(std::string folder)
    : folder_(WithoutTrailingBackslash(std::move(folder))) {
    const std::string hostPath = HostPathOf(folder_);
    const auto refused = [&] { return !CanMakeFileIn(folder_); };
    if (RunOnHost(kHostChmod, "a-w", hostPath) && WaitUntil(refused, kPermissionsTakeHold)) {
        return;
    }
    immutable_ = RunOnHost(kHostChattr, "+i", hostPath);
    if (!immutable_ || !WaitUntil(refused, kPermissionsTakeHold)) {
        RestoreWriteAccess();
        throw std::runtime_error("the folder stays writable: " + folder_);
    }
}

UnwritableFolder::~UnwritableFolder() { RestoreWriteAccess(); }

void UnwritableFolder::RestoreWriteAccess() {
    const std::string hostPath = HostPathOf(folder_);
    if (immutable_) RunOnHost(kHostChattr, "-i", hostPath);
    RunOnHost(kHostChmod, "u+w", hostPath);
    WaitUntil([&] { return CanMakeFileIn(folder_); });
}
