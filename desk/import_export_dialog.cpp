#include "import_export_dialog.h"

#include <functional>
#include <string>

#include "ansi_code_page.h"
#include "calendar.h"
#include "clock.h"
#include "desk_state.h"
#include "file_access_lock.h"
#include "file_dialogs.h"
#include "import_export_commands.h"
#include "import_summary.h"
#include "named_mutex.h"
#include "resource.h"
#include "settings_store.h"
#include "wide_text.h"

namespace {
constexpr char kIntroduction[] =
    "Contacts give \"Birthday\" and \"Wedding Anniversary\" events. Events already in "
    "your list are not added twice.\r\n\r\nWhat each import or export did is shown here.";
constexpr wchar_t kStagingPrefix[] = L"qie";

bool UnderFileLock(const std::function<void()>& change) {
    NamedMutex lock(kFileAccessMutexName, false, kFileAccessTimeoutMs);
    if (!lock.Acquire()) return false;
    change();
    return true;  // the lock goes with the object
}

// A new, empty file in the user's temporary folder, which lies under the
// user's profile and so may be named in any script; an empty name when none
// could be made, and the staging then fails like a full disk.
std::string StagingPath() {
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length > folder.size()) return {};
    folder.resize(length);
    std::wstring path(MAX_PATH + 1, L'\0');
    if (!GetTempFileNameW(folder.c_str(), kStagingPrefix, 0, path.data())) return {};
    return Utf8FromWide(path.substr(0, path.find(L'\0')));
}

ImportContext ProgramImportContext() {
    DeskState& desk = Desk();
    return {desk.Database, desk.EventsFilePath, AnsiCodePage(), UnderFileLock, StagingPath};
}

void ShowResult(HWND dialog, const std::string& text) {
    SetDlgItemTextA(dialog, IDC_IMPORT_EXPORT_RESULT, text.c_str());
}

void ImportContacts(HWND dialog) {
    const ChosenFileList chosen = ChooseContactsFiles(dialog);
    if (chosen.TooMany) {
        ShowResult(dialog, import_refusal::TooManyFiles());
        return;
    }
    if (chosen.Paths.empty()) return;  // cancelled: the last result stays
    ImportContext context = ProgramImportContext();
    ShowResult(dialog, ImportContactsFiles(chosen.Paths, context));
}

void ImportOtherEventsFile(HWND dialog) {
    const auto path = ChooseEventsFile(dialog);
    if (!path) return;
    ImportContext context = ProgramImportContext();
    ShowResult(dialog, ImportEventsFile(*path, context));
}

unsigned DaysInAdvance() { return ReadSetting(OpenSettingsKey(), setting::kDaysInAdvance); }

void ExportCalendar(HWND dialog) {
    const EventDatabase& database = *Desk().Database;
    if (database.Count() == 0) {
        ShowResult(dialog, NothingToExportText());
        return;
    }
    const auto path = ChooseCalendarFile(dialog);
    if (!path) return;
    const ExportContext context{database, DaysInAdvance(), CalendarNow(), CurrentYear(),
                                AnsiCodePage()};
    ShowResult(dialog, ExportCalendarFile(*path, context));
}

BOOL OnInitDialog(HWND dialog) {
    // The summary of a large import may be long; the box takes it whole.
    SendDlgItemMessageA(dialog, IDC_IMPORT_EXPORT_RESULT, EM_SETLIMITTEXT, 0, 0);
    ShowResult(dialog, kIntroduction);
    return TRUE;  // the system gives the focus to the first button
}

BOOL OnCommand(HWND dialog, int id) {
    switch (id) {
        case IDC_IMPORT_CONTACTS:
            ImportContacts(dialog);
            return TRUE;
        case IDC_IMPORT_EVENTS_FILE:
            ImportOtherEventsFile(dialog);
            return TRUE;
        case IDC_EXPORT_CALENDAR:
            ExportCalendar(dialog);
            return TRUE;
        case IDCANCEL:  // "Close", the close box and the Escape key
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK ImportExportProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnCommand(dialog, LOWORD(wParam));
    }
    return FALSE;
}
}  // namespace

void ShowImportExport(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_IMPORT_EXPORT), owner,
                    ImportExportProc, 0);
}
