/*
 * Finds, starts and removes the per-user installation that the end-to-end tests drive. Paths are
 * built from the shell's per-user folders, returned as UTF-8 and joined with fixed names for the
 * install folder and the Start menu shortcut. RemoveInstallation ends the installed programs,
 * resets the attributes of the folder's top-level entries, then deletes the folder, the shortcut
 * and the uninstall registry key. StartCommandLine launches a command line, and RunToCompletion
 * waits for it with a timeout and returns its exit code.
 */
#include "installation.h"

#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "file_system_path.h"
#include "raw_registry.h"
#include "running_program.h"
#include "unique_handle.h"
#include "wide_text.h"

const char kUninstallKeyPath[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\EventQuillon";

namespace {
constexpr char kInstallSubfolder[] = "\\Programs\\Event Quillon";
constexpr char kShortcutName[] = "\\Event 'Quillon.lnk";
const char* const kInstalledPrograms[] = {"quillon_desk.exe", "quillon_herald.exe"};

// UTF-8, as the user's own name may hold what the code page lacks.
std::string UserFolder(int folderId) {
    std::wstring path(MAX_PATH, L'\0');
    if (FAILED(SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, path.data()))) {
        throw std::runtime_error("no user folder " + std::to_string(folderId));
    }
    // SHGetFolderPathW writes a null-terminated path into the MAX_PATH buffer, so cutting at the
    // first null leaves just the path.
    path.resize(path.find(L'\0'));
    return Utf8FromWide(path);
}

}  // namespace

// The main program leaves the events file and its backup read-only, which
// would keep them, and so the folder, from being removed.
void RemoveFolder(const std::string& utf8Folder) {
    const std::filesystem::path folder = FileSystemPath(utf8Folder);
    // Processes of each installed program are ended first, because an executable that is still
    // running cannot be deleted.
    for (const char* program : kInstalledPrograms)
        EndProcessesOf(Utf8PathText(folder / program));
    std::error_code ignored;
    // Only top-level entries are reset; if the folder is missing, the ignored error yields no
    // entries.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    // remove_all can stop partway, so whether the folder still exists decides failure, and the
    // message names what was left.
    if (std::filesystem::exists(folder)) {
        std::string left;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            left += ' ';
            left += Utf8PathText(entry.path().filename());
        }
        throw std::runtime_error("cannot remove " + utf8Folder + ": " + error.message() +
                                 "; left:" + left);
    }
}

std::string InstallFolder() { return UserFolder(CSIDL_LOCAL_APPDATA) + kInstallSubfolder; }

std::string InstalledFile(const std::string& name) { return InstallFolder() + "\\" + name; }

std::string StartMenuShortcut() { return UserFolder(CSIDL_PROGRAMS) + kShortcutName; }

UniqueHandle StartCommandLine(const std::string& commandLine, unsigned long* processId) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring mutableLine = WideFromUtf8(commandLine);  // CreateProcessW may write into it
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        // On failure an empty handle comes back and processId is left untouched.
        return UniqueHandle();
    }
    // The thread handle is held only so that it is closed on return; the caller gets just the
    // process handle.
    const UniqueHandle thread(info.hThread);
    if (processId) *processId = info.dwProcessId;
    return UniqueHandle(info.hProcess);
}

unsigned long RunToCompletion(const std::string& commandLine, std::chrono::milliseconds timeout) {
    const UniqueHandle process = StartCommandLine(commandLine);
    if (!process.IsValid()) throw std::runtime_error("cannot start " + commandLine);
    // A process that is still running at the timeout (e.g. 5000 ms) is terminated with code 1
    // before the throw.
    if (WaitForSingleObject(process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        throw std::runtime_error(commandLine + " did not end in time");
    }
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

void RemoveInstallation() {
    RemoveFolder(InstallFolder());
    // DeleteFileW's result is not checked, so a shortcut that is already gone raises no error.
    DeleteFileW(WideFromUtf8(StartMenuShortcut()).c_str());
    DeleteUserKey(kUninstallKeyPath);
}
