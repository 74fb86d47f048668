#include "file_dialogs.h"

#include <cderr.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string_view>

#include "file_selection.h"
#include "system_libraries.h"

namespace {
// Filters are pairs of a shown name and a pattern, each ending in NUL.
constexpr std::wstring_view kContactsFilter = L"Contacts (*.vcf)\0*.vcf\0All Files (*.*)\0*.*\0\0";
constexpr std::wstring_view kEventsFilter =
    L"Events Files (*.csv)\0*.csv\0All Files (*.*)\0*.*\0\0";
constexpr std::wstring_view kCalendarFilter = L"Calendar (*.ics)\0*.ics\0All Files (*.*)\0*.*\0\0";
constexpr wchar_t kContactsTitle[] = L"Import Birthdays From Contacts";
constexpr wchar_t kEventsTitle[] = L"Import Events From Another Events File";
constexpr wchar_t kCalendarTitle[] = L"Export Events To Calendar";
constexpr wchar_t kCalendarExtension[] = L"ics";
constexpr std::wstring_view kCalendarFileName = L"events.ics";

// Room for the names of several hundred files at once; a choice that needs
// more is refused by the dialog itself (FNERR_BUFFERTOOSMALL), never cut.
constexpr std::size_t kManyFilesRoom = 1u << 18;
constexpr std::size_t kOneFileRoom = 1u << 15;

// The user's Documents folder, wherever it was moved; empty when the system
// cannot tell, and the dialog then starts where it chooses.
std::wstring DocumentsFolder() {
    std::wstring folder(MAX_PATH, L'\0');  // the size the call is defined with
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT,
                                folder.data()))) {
        return {};
    }
    return folder.substr(0, folder.find(L'\0'));
}

// Where the dialog starts: the last choice's folder, else Documents.
std::wstring StartingFolder(const std::wstring& lastFolder) {
    return lastFolder.empty() ? DocumentsFolder() : lastFolder;
}

OPENFILENAMEW DialogFor(HWND owner, std::wstring& buffer, const std::wstring& startingFolder,
                        std::wstring_view filter, const wchar_t* title) {
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = startingFolder.empty() ? nullptr : startingFolder.c_str();
    dialog.lpstrTitle = title;
    // The program's folder is the current one; the dialogs must not move it.
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return dialog;
}

std::wstring ChosenPath(const std::wstring& buffer) { return buffer.substr(0, buffer.find(L'\0')); }

// The dialogs' library, loaded from the system folder while a dialog shows
// rather than imported: an imported library, and the libraries it imports
// in turn (the common controls, the themes library ...), would be looked
// for beside the program before the program could restrict the search.
// Without it, no dialog shows and nothing is chosen.
class CommonDialogs {
public:
    bool Open(OPENFILENAMEW& dialog) const { return Show("GetOpenFileNameW", dialog); }
    bool Save(OPENFILENAMEW& dialog) const { return Show("GetSaveFileNameW", dialog); }

    // Why the last dialog chose nothing (0: the user cancelled it).
    DWORD LastError() const {
        const auto lastError =
            FindFunction<DWORD(WINAPI*)()>(library_.get(), "CommDlgExtendedError");
        return lastError ? lastError() : 0;
    }

private:
    bool Show(const char* name, OPENFILENAMEW& dialog) const {
        const auto show = FindFunction<BOOL(WINAPI*)(OPENFILENAMEW*)>(library_.get(), name);
        return show && show(&dialog);
    }

    LoadedLibrary library_ = LoadSystemLibrary("comdlg32.dll");
};
}  // namespace

ChosenFileList ChooseContactsFiles(HWND owner, std::wstring& lastFolder) {
    std::wstring buffer(kManyFilesRoom, L'\0');
    const std::wstring start = StartingFolder(lastFolder);
    OPENFILENAMEW dialog = DialogFor(owner, buffer, start, kContactsFilter, kContactsTitle);
    dialog.Flags |= OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    const CommonDialogs dialogs;
    if (!dialogs.Open(dialog)) return {{}, dialogs.LastError() == FNERR_BUFFERTOOSMALL};
    std::vector<std::wstring> paths = ChosenFiles(buffer);
    if (!paths.empty()) lastFolder = FolderOfChosenFile(paths.front());
    return {std::move(paths), false};
}

std::optional<std::wstring> ChooseEventsFile(HWND owner, std::wstring& lastFolder) {
    std::wstring buffer(kOneFileRoom, L'\0');
    const std::wstring start = StartingFolder(lastFolder);
    OPENFILENAMEW dialog = DialogFor(owner, buffer, start, kEventsFilter, kEventsTitle);
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (!CommonDialogs().Open(dialog)) return std::nullopt;
    std::wstring path = ChosenPath(buffer);
    lastFolder = FolderOfChosenFile(path);
    return path;
}

std::optional<std::wstring> ChooseCalendarFile(HWND owner, std::wstring& lastFolder) {
    std::wstring buffer(kOneFileRoom, L'\0');
    buffer.replace(0, kCalendarFileName.size(), kCalendarFileName);
    const std::wstring start = StartingFolder(lastFolder);
    OPENFILENAMEW dialog = DialogFor(owner, buffer, start, kCalendarFilter, kCalendarTitle);
    dialog.lpstrDefExt = kCalendarExtension;
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (!CommonDialogs().Save(dialog)) return std::nullopt;
    std::wstring path = ChosenPath(buffer);
    lastFolder = FolderOfChosenFile(path);
    return path;
}
