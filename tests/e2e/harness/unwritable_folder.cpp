#include "unwritable_folder.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "desktop.h"
#include "file_system_path.h"
#include "system_libraries.h"
#include "unique_handle.h"
#include "wide_text.h"

namespace {
// Wine's own export: the host's name for a Windows path.
using UnixFileName = char*(CDECL*)(const wchar_t* path);
// Wine starts a host program handed to CreateProcess but gives back no
// process to wait for, so the host shell leaves the command's exit status in
// a file of its own once the command has finished: that file is the sign
// waited for.
constexpr wchar_t kHostShell[] = L"Z:\\bin\\sh";
constexpr auto kHostCommandFinishes = 10s;

std::string HostPathOf(const std::string& path) {
    const auto unixFileName =
        FindFunction<UnixFileName>(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    if (!unixFileName) throw std::runtime_error("not under Wine: cannot take write access away");
    char* name = unixFileName(WideFromUtf8(path).c_str());
    if (!name) throw std::runtime_error("no host path for " + path);
    std::string hostPath(name);
    HeapFree(GetProcessHeap(), 0, name);
    return hostPath;
}

std::string FreshStatusFile() {
    static std::atomic<unsigned> made{0};
    std::wstring temp(MAX_PATH + 1, L'\0');
    temp.resize(GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
    return Utf8FromWide(temp) + "unwritable folder " + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(made++) + ".status";
}

// Runs `command "hostPath"` in the host's shell and waits until it has
// finished. True when it succeeded; false when it failed, could not be
// started or did not finish.
bool RunOnHost(const std::string& command, const std::string& hostPath) {
    const std::string statusFile = FreshStatusFile();
    const std::string hostStatusFile = HostPathOf(statusFile);
    // The status is written beside its final name and renamed into place, so
    // the file that appears already holds it.
    const std::string script =
        command + " \\\"$1\\\"; echo $? > \\\"$2.part\\\" && mv \\\"$2.part\\\" \\\"$2\\\"";
    std::wstring commandLine =
        WideFromUtf8("sh -c \"" + script + "\" sh \"" + hostPath + "\" \"" + hostStatusFile + "\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(kHostShell, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return false;
    }
    const UniqueHandle process(info.hProcess);
    const UniqueHandle thread(info.hThread);
    const std::wstring wideStatusFile = WideFromUtf8(statusFile);
    if (!WaitUntil(
            [&] { return GetFileAttributesW(wideStatusFile.c_str()) != INVALID_FILE_ATTRIBUTES; },
            kHostCommandFinishes)) {
        return false;
    }
    int status = -1;
    std::ifstream(FileSystemPath(statusFile)) >> status;
    DeleteFileW(wideStatusFile.c_str());
    return status == 0;
}

// Called only while no permission is being changed: a probe made at the
// moment the folder turned unwritable could not be removed again, and would
// stay behind as a file that can still be written.
bool CanMakeFileIn(const std::string& folder) {
    const std::wstring probe = WideFromUtf8(folder + "\\write probe");
    const UniqueHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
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
    if (RunOnHost("chmod a-w", hostPath) && !CanMakeFileIn(folder_)) return;
    // The superuser writes whatever the permissions say; only a folder marked
    // immutable refuses it too.
    immutable_ = RunOnHost("chattr +i", hostPath);
    if (!immutable_ || CanMakeFileIn(folder_)) {
        RestoreWriteAccess();
        throw std::runtime_error("the folder stays writable: " + folder_);
    }
}

UnwritableFolder::~UnwritableFolder() { RestoreWriteAccess(); }

void UnwritableFolder::RestoreWriteAccess() {
    const std::string hostPath = HostPathOf(folder_);
    if (immutable_) RunOnHost("chattr -i", hostPath);
    RunOnHost("chmod u+w", hostPath);
}
