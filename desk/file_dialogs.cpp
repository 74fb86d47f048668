#include "file_dialogs.h"

#include <cderr.h>
#include <commdlg.h>

#include <string_view>

#include "file_selection.h"
#include "system_libraries.h"

namespace {
// Filters are pairs of a shown name and a pattern, each ending in NUL.
constexpr std::string_view kContactsFilter = "Contacts (*.vcf)\0*.vcf\0All Files (*.*)\0*.*\0\0";
constexpr std::string_view kEventsFilter = "Events Files (*.csv)\0*.csv\0All Files (*.*)\0*.*\0\0";
constexpr std::string_view kCalendarFilter = "Calendar (*.ics)\0*.ics\0All Files (*.*)\0*.*\0\0";
constexpr char kContactsTitle[] = "Import Birthdays From Contacts";
constexpr char kEventsTitle[] = "Import Events From Another Events File";
constexpr char kCalendarTitle[] = "Export Events To Calendar";
constexpr char kCalendarExtension[] = "ics";
constexpr char kCalendarFileName[] = "events.ics";

// Room for the names of several hundred files at once; a choice that needs
// more is refused by the dialog itself (FNERR_BUFFERTOOSMALL), never cut.
constexpr std::size_t kManyFilesRoom = 1u << 18;
constexpr std::size_t kOneFileRoom = 1u << 15;

OPENFILENAMEA DialogFor(HWND owner, std::string& buffer, std::string_view filter,
                        const char* title) {
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = title;
    // The program's folder is the current one; the dialogs must not move it.
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return dialog;
}

std::string ChosenPath(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

// The dialogs' library, loaded from the system folder while a dialog shows
// rather than imported: an imported library, and the libraries it imports
// in turn (the common controls, the themes library ...), would be looked
// for beside the program before the program could restrict the search.
// Without it, no dialog shows and nothing is chosen.
class CommonDialogs {
public:
    bool Open(OPENFILENAMEA& dialog) const { return Show("GetOpenFileNameA", dialog); }
    bool Save(OPENFILENAMEA& dialog) const { return Show("GetSaveFileNameA", dialog); }

    // Why the last dialog chose nothing (0: the user cancelled it).
    DWORD LastError() const {
        const auto lastError =
            FindFunction<DWORD(WINAPI*)()>(library_.get(), "CommDlgExtendedError");
        return lastError ? lastError() : 0;
    }

private:
    bool Show(const char* name, OPENFILENAMEA& dialog) const {
        const auto show = FindFunction<BOOL(WINAPI*)(OPENFILENAMEA*)>(library_.get(), name);
        return show && show(&dialog);
    }

    LoadedLibrary library_ = LoadSystemLibrary("comdlg32.dll");
};
}  // namespace

ChosenFileList ChooseContactsFiles(HWND owner) {
    std::string buffer(kManyFilesRoom, '\0');
    OPENFILENAMEA dialog = DialogFor(owner, buffer, kContactsFilter, kContactsTitle);
    dialog.Flags |= OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    const CommonDialogs dialogs;
    if (dialogs.Open(dialog)) return {ChosenFiles(buffer), false};
    return {{}, dialogs.LastError() == FNERR_BUFFERTOOSMALL};
}

std::optional<std::string> ChooseEventsFile(HWND owner) {
    std::string buffer(kOneFileRoom, '\0');
    OPENFILENAMEA dialog = DialogFor(owner, buffer, kEventsFilter, kEventsTitle);
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (!CommonDialogs().Open(dialog)) return std::nullopt;
    return ChosenPath(buffer);
}

std::optional<std::string> ChooseCalendarFile(HWND owner) {
    std::string buffer(kOneFileRoom, '\0');
    buffer.replace(0, sizeof kCalendarFileName - 1, kCalendarFileName);
    OPENFILENAMEA dialog = DialogFor(owner, buffer, kCalendarFilter, kCalendarTitle);
    dialog.lpstrDefExt = kCalendarExtension;
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (!CommonDialogs().Save(dialog)) return std::nullopt;
    return ChosenPath(buffer);
}
