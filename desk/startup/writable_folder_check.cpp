#include "writable_folder_check.h"

#include <windows.h>

#include <optional>
#include <string>

#include "program_directory.h"
#include "program_paths.h"
#include "system_error_text.h"
#include "unique_handle.h"
#include "utf8_message_box.h"
#include "wide_text.h"
#include "write_failure_texts.h"

namespace {
constexpr char kProbeName[] = "~quillon write check ";

// Why no file can be made in `folder`; nothing when one can. A real file is
// made, and goes when closed: neither the read-only attribute nor the access
// rights alone tell (a share or a locked-down folder may refuse either way).
std::optional<DWORD> WhyFolderUnwritable(const std::string& folder) {
    const std::string probe = folder + kProbeName + std::to_string(GetCurrentProcessId());
    const UniqueHandle file(
        CreateFileW(WideFromUtf8(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (file.IsValid()) return std::nullopt;
    const DWORD error = GetLastError();
    // Another program made one of that name there: so can this one.
    if (error == ERROR_FILE_EXISTS) return std::nullopt;
    return error;
}
}  // namespace

void WarnWhenFolderUnwritable(const DeskState& desk) {
    const std::string folder = DirectoryOfProgramFile(desk.EventsFilePath);
    const std::optional<DWORD> why = WhyFolderUnwritable(folder);
    if (!why) return;
    const std::string reason = SystemErrorText(*why);
    const std::string text = folder == ProgramDirectory()
                                 ? UnwritableFolderText(folder, reason)
                                 : UnwritableEventsFolderText(folder, reason);
    MessageBoxUtf8(nullptr, text, kWriteFailureCaption, MB_OK | MB_ICONWARNING);
}
