#include "import_export_dialog.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ansi_code_page.h"
#include "calendar.h"
#include "clock.h"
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
// Room between the summary's text and its box's edges, in dialog units.
constexpr int kSummaryMargin = 3;

// What ShowImportExport hands to the dialog, held by its window.
struct ImportExportOpening {
    std::unique_ptr<EventDatabase>& Database;
    const std::string& EventsFilePath;
    std::wstring& FileDialogFolder;
};

// Null only for the messages a dialog gets before WM_INITDIALOG.
ImportExportOpening* OpeningOf(HWND dialog) {
    return reinterpret_cast<ImportExportOpening*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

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

ImportContext ProgramImportContext(ImportExportOpening& opening) {
    return {opening.Database, opening.EventsFilePath, AnsiCodePage(), UnderFileLock, StagingPath};
}

// The box is a UTF-16 control, so that a name the code page cannot hold
// shows as written: those are the names the user needs to read.
void ShowResult(HWND dialog, std::string_view utf8) {
    SetDlgItemTextW(dialog, IDC_IMPORT_EXPORT_RESULT, WideFromUtf8(utf8).c_str());
}

void ImportContacts(HWND dialog, ImportExportOpening& opening) {
    const ChosenFileList chosen = ChooseContactsFiles(dialog, opening.FileDialogFolder);
    if (chosen.TooMany) {
        ShowResult(dialog, import_refusal::TooManyFiles());
        return;
    }
    if (chosen.Paths.empty()) return;  // cancelled: the last result stays
    const std::vector<std::filesystem::path> paths(chosen.Paths.begin(), chosen.Paths.end());
    ImportContext context = ProgramImportContext(opening);
    ShowResult(dialog, ImportContactsFiles(paths, context));
}

void ImportOtherEventsFile(HWND dialog, ImportExportOpening& opening) {
    const auto path = ChooseEventsFile(dialog, opening.FileDialogFolder);
    if (!path) return;
    ImportContext context = ProgramImportContext(opening);
    ShowResult(dialog, ImportEventsFile(Utf8FromWide(*path), context));
}

unsigned DaysInAdvance() { return ReadSetting(OpenSettingsKey(), setting::kDaysInAdvance); }

void ExportCalendar(HWND dialog, ImportExportOpening& opening) {
    const EventDatabase& database = *opening.Database;
    if (database.Count() == 0) {
        ShowResult(dialog, NothingToExportText());
        return;
    }
    const auto path = ChooseCalendarFile(dialog, opening.FileDialogFolder);
    if (!path) return;
    const ExportContext context{database, DaysInAdvance(), CalendarNow(), CurrentYear(),
                                AnsiCodePage()};
    ShowResult(dialog, ExportCalendarFile(Utf8FromWide(*path), context));
}

// The box's font leaves it no margins of its own; the text would touch its
// edges.
void SetSummaryMargins(HWND dialog) {
    RECT margin{0, 0, kSummaryMargin, 0};
    MapDialogRect(dialog, &margin);
    SendDlgItemMessageW(dialog, IDC_IMPORT_EXPORT_RESULT, EM_SETMARGINS,
                        EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin.right, margin.right));
}

BOOL OnInitDialog(HWND dialog, ImportExportOpening* opening) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(opening));
    // The summary of a large import may be long; the box takes it whole.
    SendDlgItemMessageW(dialog, IDC_IMPORT_EXPORT_RESULT, EM_SETLIMITTEXT, 0, 0);
    SetSummaryMargins(dialog);
    ShowResult(dialog, kIntroduction);
    return TRUE;  // the system gives the focus to the first button
}

BOOL OnCommand(HWND dialog, int id) {
    ImportExportOpening* opening = OpeningOf(dialog);
    if (!opening) return FALSE;
    switch (id) {
        case IDC_IMPORT_CONTACTS:
            ImportContacts(dialog, *opening);
            return TRUE;
        case IDC_IMPORT_EVENTS_FILE:
            ImportOtherEventsFile(dialog, *opening);
            return TRUE;
        case IDC_EXPORT_CALENDAR:
            ExportCalendar(dialog, *opening);
            return TRUE;
        case IDCANCEL:  // "Close", the close box and the Escape key
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

// A read-only box is drawn in the dialog's own colour, and so is the track
// of its scroll bar, whose arrows then float in it. The summary is a page
// to read, in the colour of one, against which the track shows.
INT_PTR OnControlColourStatic(HWND control, HDC context) {
    if (GetDlgCtrlID(control) != IDC_IMPORT_EXPORT_RESULT) return FALSE;
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(context, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

INT_PTR CALLBACK ImportExportProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog, reinterpret_cast<ImportExportOpening*>(lParam));
        case WM_COMMAND:
            return OnCommand(dialog, LOWORD(wParam));
        case WM_CTLCOLORSTATIC:
            return OnControlColourStatic(reinterpret_cast<HWND>(lParam),
                                         reinterpret_cast<HDC>(wParam));
    }
    return FALSE;
}
}  // namespace

void ShowImportExport(HWND owner, std::unique_ptr<EventDatabase>& database,
                      const std::string& eventsFilePath, std::wstring& fileDialogFolder) {
    // Lives until the modal dialog has closed.
    ImportExportOpening opening{database, eventsFilePath, fileDialogFolder};
    // A UTF-16 dialog, so that its controls are too.
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_IMPORT_EXPORT), owner,
                    ImportExportProc, reinterpret_cast<LPARAM>(&opening));
}
