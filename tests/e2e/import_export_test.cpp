// Import and export as a user meets them: "Import / Export..." in the main
// menu of the real program, the standard Open and Save dialogs filled in and
// confirmed, the summary read from the dialog, and what the import saved read
// from the events file, byte for byte, and from the events editor.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "desk/resource.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "file_system_path.h"
#include "held_file.h"
#include "named_mutex.h"
#include "planted_library.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "temp_dir.h"
#include "unwritable_folder.h"
#include "wide_text.h"

namespace {

constexpr char kImportExportCaption[] = "Import / Export";
constexpr char kContactsDialogCaption[] = "Import Birthdays From Contacts";
constexpr char kEventsFileDialogCaption[] = "Import Events From Another Events File";
constexpr char kCalendarDialogCaption[] = "Export Events To Calendar";

// The main menu's buttons in their order, and the new one's id.

constexpr char kIntroduction[] =
    "Contacts give \"Birthday\" and \"Wedding Anniversary\" events. Events already in "
    "your list are not added twice.\r\n\r\nWhat each import or export did is shown here.";

// Ann Lee and Robert Smith's anniversary are in the events file already.
constexpr char kFamilyContacts[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\nBDAY:1970-03-07\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Smith;Robert\r\nFN:Robert Smith\r\n"
    "X-MS-ANNIVERSARY:--1225\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Brown;Bob;;;\r\nFN:Bob Brown\r\nBDAY:--04-12\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dee;Carl;;;\r\nFN:Carl Dee\r\nEND:VCARD\r\n";
// In UTF-8: Jörg Müller fits the code page, Zoë Żak does not.
constexpr char kFriendsContacts[] =
    "\xEF\xBB\xBF"
    "BEGIN:VCARD\nVERSION:4.0\nN:M\xC3\xBCller;J\xC3\xB6rg;;;\nFN:J\xC3\xB6rg M\xC3\xBCller\n"
    "BDAY;VALUE=DATE:19720229\nANNIVERSARY:20000610\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:4.0\nN:\xC5\xBB"
    "ak;Zo\xC3\xAB;;;\nFN:Zo\xC3\xAB \xC5\xBB"
    "ak\n"
    "BDAY:19911105\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:4.0\nN:Stone;Eve;;;\nFN:Eve Stone\nBDAY:1980-02-31\nEND:VCARD\n";

const std::string kImportedEvents = kHeader +
                                    "J\xF6rg,M\xFCller,Birthday,2,29,1972\r\n"
                                    "Ann,Lee,Birthday,3,7,1970\r\n"
                                    "Bob,Brown,Birthday,4,12,-1\r\n"
                                    "J\xF6rg,M\xFCller,Wedding Anniversary,6,10,2000\r\n"
                                    "Robert,Smith,Wedding Anniversary,12,25,-1\r\n";

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
    return text;
}

// The user's Documents folder moved elsewhere, as a user may move it (to a
// second disk, a synchronised folder ...): here to a folder whose name the
// code page cannot spell. The old place comes back at the end.
class MovedDocumentsFolder {
public:
    MovedDocumentsFolder()
        : folder_(parent_.Path() / L"\u017B\u00F3\u0142w \u65E5\u672C Documents") {
        std::filesystem::create_directory(folder_);
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr);
        DWORD size = 0;
        if (RegQueryValueExW(key_, kValue, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            before_.resize(size);
            RegQueryValueExW(key_, kValue, nullptr, &type_, before_.data(), &size);
        }
        const std::wstring path = folder_.wstring();
        RegSetValueExW(key_, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    ~MovedDocumentsFolder() {
        if (before_.empty()) {
            RegDeleteValueW(key_, kValue);
        } else {
            RegSetValueExW(key_, kValue, 0, type_, before_.data(),
                           static_cast<DWORD>(before_.size()));
        }
        RegCloseKey(key_);
    }
    MovedDocumentsFolder(const MovedDocumentsFolder&) = delete;
    MovedDocumentsFolder& operator=(const MovedDocumentsFolder&) = delete;

    void WriteFile(const std::wstring& name, std::string_view bytes) const {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    static constexpr wchar_t kKey[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr wchar_t kValue[] = L"Personal";

    TempDir parent_;
    std::filesystem::path folder_;
    HKEY key_ = nullptr;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> before_;
};

class ImportExport : public testing::Test {
protected:
    void SetUp() override {
        DeleteUserKey(kSettingsKeyPath);
        DeleteUserValue(kAutostartKeyPath, kAutostartValueName);
        ASSERT_EQ(FindTopWindow(0, kDialogClass, kMainMenuCaption), nullptr)
            << "a main program still runs";
        // A later run, so the welcome does not show; the stand-in takes the
        // notifier's place, which the program starts when it ends.
        MarkWelcomeShown();
        ASSERT_TRUE(CopyFileW(WideFromUtf8(QUILLON_HERALD_STAND_IN).c_str(),
                              WideFromUtf8(folder_.Notifier()).c_str(), FALSE));
    }

    // Starts the program on `eventsFile` and shows its main menu.
    void StartProgram(const std::string& eventsFile) {
        folder_.WriteEventsFile(eventsFile);
        desk_.emplace(folder_.Desk());
        menu_ = WaitForShownDialog(desk_->ProcessId(), kMainMenuCaption);
    }

    // Starts the program and opens "Import / Export...".
    HWND OpenImportExport(const std::string& eventsFile) {
        StartProgram(eventsFile);
        if (!menu_) return nullptr;
        PressButton(menu_, IDC_IMPORT_EXPORT);
        return WaitForShownDialog(desk_->ProcessId(), kImportExportCaption);
    }

    // The Open or Save dialog with this caption, once it shows.
    HWND WaitForFileDialog(const std::string& caption) {
        return WaitForShownDialog(desk_->ProcessId(), caption);
    }

    // Types into the file dialog's name field, as a user does, and presses
    // its Open or Save button.
    static void TypeFileNameAndConfirm(HWND fileDialog, const std::string& text) {
        const HWND field = FileNameField(fileDialog);
        ASSERT_NE(field, nullptr) << "the file dialog has no name field";
        // UTF-8 in, UTF-16 to the field: the folder is named in any script.
        const std::wstring wide = WideFromUtf8(text);
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        PressButton(fileDialog, IDOK);
    }

    // The file dialog's one edit field, inside its name box where it has one.
    static HWND FileNameField(HWND fileDialog) {
        HWND found = nullptr;
        EnumChildWindows(fileDialog, FindShownEdit, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static BOOL CALLBACK FindShownEdit(HWND child, LPARAM found) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }

    // The files the Open dialog lists; -1 before it lists any.
    static int ListedFiles(HWND fileDialog) {
        const HWND view = FindWindowExA(fileDialog, nullptr, "SHELLDLL_DefView", nullptr);
        const HWND list = view ? FindWindowExA(view, nullptr, "SysListView32", nullptr) : nullptr;
        return list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
    }

    // Chooses files by name in the Open dialog in the program's folder, as a
    // user does: types the folder's path, goes there, and once the dialog
    // lists its `listed` files of the type, types their names.
    void ChooseInOpenDialog(const std::string& caption, const std::string& names, int listed) {
        const HWND fileDialog = WaitForFileDialog(caption);
        ASSERT_NE(fileDialog, nullptr) << "no dialog \"" << caption << "\"";
        ASSERT_TRUE(WaitUntil([&] { return ListedFiles(fileDialog) >= 0; }));
        TypeFileNameAndConfirm(fileDialog, folder_.File(""));
        ASSERT_TRUE(WaitUntil([&] { return ListedFiles(fileDialog) == listed; }))
            << "the Open dialog lists " << ListedFiles(fileDialog) << " files";
        ChooseByName(fileDialog, names);
    }

    // Types the names into the Open dialog where it is and confirms them.
    static void ChooseByName(HWND fileDialog, const std::string& names) {
        TypeFileNameAndConfirm(fileDialog, names);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog); }));
    }

    // The result box's text, read in UTF-16 and given as UTF-8: exactly
    // what it shows, whatever the code page holds.
    static std::string Result(HWND dialog) {
        const HWND box = GetDlgItem(dialog, IDC_IMPORT_EXPORT_RESULT);
        const LRESULT length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(copied));
        return Utf8(text);
    }

    // The result box once it no longer shows `before`.
    static std::string NewResult(HWND dialog, const std::string& before) {
        WaitUntil([&] { return Result(dialog) != before; });
        return Result(dialog);
    }

    // Exports through the Save dialog to `path`, answering Yes when asked
    // whether to replace the file there; the result once it shows.
    std::string ExportTo(HWND dialog, const std::string& path) {
        const std::string before = Result(dialog);
        const bool replacing = std::filesystem::exists(FileSystemPath(path));
        PressButton(dialog, IDC_EXPORT_CALENDAR);
        const HWND saveDialog = WaitForFileDialog(kCalendarDialogCaption);
        if (!saveDialog) return "(no Save dialog)";
        TypeFileNameAndConfirm(saveDialog, path);
        if (replacing) {
            HWND question = nullptr;
            if (!WaitUntil([&] {
                    question =
                        FindTopWindow(desk_->ProcessId(), kDialogClass, kCalendarDialogCaption);
                    return question && question != saveDialog && IsWindowVisible(question);
                })) {
                return "(not asked whether to replace the file)";
            }
            AnswerMessageBox(question, IDYES);
        }
        if (!WaitUntil([&] { return !IsWindow(saveDialog) && IsWindowEnabled(dialog); }))
            return "(the Save dialog stays)";
        return NewResult(dialog, before);
    }

    // Closes the dialog and the main menu: the program ends.
    void LeaveProgram(HWND dialog) {
        PressButton(dialog, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        LeaveMainMenu();
    }

    // "Done" in the main menu: the program ends.
    void LeaveMainMenu() {
        PressButton(menu_, IDCANCEL);
        EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
        desk_.reset();
    }

    std::string EventsFileBytes() const { return ReadBytes(folder_.EventsFile()); }

    const MovedDocumentsFolder documents_;
    ProgramFolder folder_;
    std::optional<RunningProgram> desk_;
    HWND menu_ = nullptr;
};

TEST_F(ImportExport, TheMainMenuGrowsByOneButtonBelowItsFive) {
    StartProgram(kTwoEvents);
    ASSERT_NE(menu_, nullptr);
    // Ids, texts and places in dialog units, in the order of the dialog.
    struct Expected {
        int Id;
        std::string Text;
        int X, Y, Width, Height;
    };
    const Expected buttons[] = {{IDC_VIEW_EVENTS, "&View/Enter/Edit Events", 8, 8, 92, 13},
                                {IDC_NOTIFICATION_OPTIONS, "&Notification Options", 8, 28, 92, 13},
                                {IDC_EVENT_DUMP, "Event &Dump", 8, 48, 92, 14},
                                {IDHELP, "&Help", 8, 68, 36, 13},
                                {IDCANCEL, "D&one", 64, 68, 36, 13},
                                {IDC_IMPORT_EXPORT, "&Import / Export...", 8, 88, 92, 13}};
    RECT client{};
    GetClientRect(menu_, &client);
    MapWindowPoints(menu_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::vector<RECT> places;  // relative to the client area
    HWND child = GetWindow(menu_, GW_CHILD);
    for (const Expected& button : buttons) {
        ASSERT_NE(child, nullptr) << "fewer buttons than " << std::size(buttons);
        EXPECT_EQ(GetDlgCtrlID(child), button.Id);
        EXPECT_EQ(WindowText(child), button.Text);
        RECT rect{};
        GetWindowRect(child, &rect);
        OffsetRect(&rect, -client.left, -client.top);
        places.push_back(rect);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more buttons than " << std::size(buttons);

    // Dialog units become pixels as the system maps them with the dialog
    // font's base units; some pair of base units must give every place and
    // the client area's height exactly.
    const auto fits = [&](int baseX, int baseY) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Expected& b = buttons[i];
            const RECT expected{MulDiv(b.X, baseX, 4), MulDiv(b.Y, baseY, 8),
                                MulDiv(b.X, baseX, 4) + MulDiv(b.Width, baseX, 4),
                                MulDiv(b.Y, baseY, 8) + MulDiv(b.Height, baseY, 8)};
            if (!EqualRect(&expected, &places[i])) return false;
        }
        return MulDiv(107, baseY, 8) == client.bottom - client.top;
    };
    bool found = false;
    for (int baseX = 1; baseX <= 40 && !found; ++baseX) {
        for (int baseY = 1; baseY <= 80 && !found; ++baseY)
            found = fits(baseX, baseY);
    }
    EXPECT_TRUE(found) << "the buttons are not where the dialog units put them";

    // Every button has its own access key.
    std::string keys;
    for (const Expected& button : buttons) {
        const std::size_t ampersand = button.Text.find('&');
        ASSERT_NE(ampersand, std::string::npos) << button.Text << " has no access key";
        const char key = static_cast<char>(
            std::tolower(static_cast<unsigned char>(button.Text.at(ampersand + 1))));
        EXPECT_EQ(keys.find(key), std::string::npos) << button.Text << " shares its access key";
        keys += key;
    }

    LeaveMainMenu();
}

// A user who reads "&Import / Export..." presses I.
TEST_F(ImportExport, ItsAccessKeyOpensImportExport) {
    StartProgram(kTwoEvents);
    ASSERT_NE(menu_, nullptr);
    PostMessageA(GetDlgItem(menu_, IDC_VIEW_EVENTS), WM_CHAR, 'i', 0);
    const HWND dialog = WaitForShownDialog(desk_->ProcessId(), kImportExportCaption);
    ASSERT_NE(dialog, nullptr) << "I did not open Import / Export";
    LeaveProgram(dialog);
}

TEST_F(ImportExport, ContactsChosenInTheOpenDialogAreImportedInOneSaveWithASummary) {
    ASSERT_EQ(GetACP(), 1252u) << "the expected bytes are those of Windows-1252";
    WriteBytes(folder_.File("family.vcf"), kFamilyContacts);
    WriteBytes(folder_.File("friends.vcf"), kFriendsContacts);
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Result(dialog), kIntroduction);

    PressButton(dialog, IDC_IMPORT_CONTACTS);
    ChooseInOpenDialog(kContactsDialogCaption, "\"family.vcf\" \"friends.vcf\"", 2);
    EXPECT_EQ(NewResult(dialog, kIntroduction),
              "Read 7 contacts from 2 files: family.vcf, friends.vcf.\r\n"
              "Events added: 3\r\n"
              "Events already there: 2\r\n"
              "Contacts skipped: 3\r\n"
              "\r\n"
              "A date that cannot be read (1):\r\n"
              "    Eve Stone (1980-02-31)\r\n"
              "\r\n"
              "A name with characters this computer's code page cannot hold (1):\r\n"
              "    Zo\xC3\xAB \xC5\xBB"
              "ak\r\n"
              "\r\n"
              "No birthday or anniversary (1):\r\n"
              "    Carl Dee\r\n");
    EXPECT_EQ(EventsFileBytes(), kImportedEvents);

    // The program goes on from what it saved: the editor lists the events.
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    PressButton(menu_, IDC_VIEW_EVENTS);
    const HWND editor = WaitForShownDialog(desk_->ProcessId(), "5 Events");
    ASSERT_NE(editor, nullptr) << "the editor does not list the five events";
    PressButton(editor, IDC_EDITOR_DONE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));
    LeaveMainMenu();
    EXPECT_EQ(EventsFileBytes(), kImportedEvents);
}

// Four files chosen at once, two of them bad: each is judged on its own, the
// bad ones are named with their reasons and the good ones imported in one save.
TEST_F(ImportExport, OfSeveralFilesChosenTheBadOnesAreNamedAndTheGoodOnesImported) {
    ASSERT_EQ(GetACP(), 1252u) << "the expected bytes are those of Windows-1252";
    WriteBytes(folder_.File("family.vcf"), kFamilyContacts);
    WriteBytes(folder_.File("notes.vcf"), "First Name,Last Name,Birthday\r\nAnn,Lee,3/7/1970\r\n");
    WriteBytes(folder_.File("cut.vcf"), std::string(kFamilyContacts).substr(0, 120));
    WriteBytes(folder_.File("friends.vcf"), kFriendsContacts);
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    PressButton(dialog, IDC_IMPORT_CONTACTS);
    ChooseInOpenDialog(kContactsDialogCaption,
                       "\"family.vcf\" \"notes.vcf\" \"cut.vcf\" \"friends.vcf\"", 4);
    EXPECT_EQ(NewResult(dialog, kIntroduction),
              "Read 7 contacts from 2 files: family.vcf, friends.vcf.\r\n"
              "Events added: 3\r\n"
              "Events already there: 2\r\n"
              "Contacts skipped: 3\r\n"
              "\r\n"
              "Files not imported (2):\r\n"
              "    \"notes.vcf\" is not a contacts file (vCard).\r\n"
              "    \"cut.vcf\" ends in the middle of a contact (a BEGIN:VCARD without its "
              "END:VCARD); it may have been cut short.\r\n"
              "\r\n"
              "A date that cannot be read (1):\r\n"
              "    Eve Stone (1980-02-31)\r\n"
              "\r\n"
              "A name with characters this computer's code page cannot hold (1):\r\n"
              "    Zo\xC3\xAB \xC5\xBB"
              "ak\r\n"
              "\r\n"
              "No birthday or anniversary (1):\r\n"
              "    Carl Dee\r\n");
    EXPECT_EQ(EventsFileBytes(), kImportedEvents);
    LeaveProgram(dialog);
    EXPECT_EQ(EventsFileBytes(), kImportedEvents);
}

// A file named twice in the Open dialog is read once: its contacts are
// counted and listed once.
TEST_F(ImportExport, AFileChosenTwiceIsReadOnce) {
    WriteBytes(folder_.File("family.vcf"), kFamilyContacts);
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    PressButton(dialog, IDC_IMPORT_CONTACTS);
    ChooseInOpenDialog(kContactsDialogCaption, "\"family.vcf\" \"family.vcf\"", 1);
    EXPECT_EQ(NewResult(dialog, kIntroduction),
              "Read 4 contacts from family.vcf.\r\n"
              "Events added: 1\r\n"
              "Events already there: 2\r\n"
              "Contacts skipped: 1\r\n"
              "\r\n"
              "No birthday or anniversary (1):\r\n"
              "    Carl Dee\r\n");
    LeaveProgram(dialog);
}

// Thirty files chosen at once: the first line names a few and counts the
// rest, so that what was added and skipped is in view.
TEST_F(ImportExport, ManyFilesChosenAtOnceAreCountedNotAllNamed) {
    std::string names;
    for (int day = 1; day <= 30; ++day) {
        const std::string name = "contacts of the family " + std::to_string(day) + ".vcf";
        WriteBytes(folder_.File(name), "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann" +
                                           std::to_string(day) + ";;;\r\nBDAY:1970-04-" +
                                           (day < 10 ? "0" : "") + std::to_string(day) +
                                           "\r\nEND:VCARD\r\n");
        names += "\"" + name + "\" ";
    }
    WriteBytes(folder_.File("dateless.vcf"),
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dee;Carl;;;\r\nEND:VCARD\r\n");
    names += "\"dateless.vcf\"";
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    PressButton(dialog, IDC_IMPORT_CONTACTS);
    ChooseInOpenDialog(kContactsDialogCaption, names, 31);
    const std::string result = NewResult(dialog, kIntroduction);
    const std::string firstLine = result.substr(0, result.find("\r\n"));
    EXPECT_TRUE(firstLine.starts_with("Read 31 contacts from 31 files: ")) << firstLine;
    EXPECT_TRUE(firstLine.ends_with(".vcf and 28 more.")) << firstLine;
    EXPECT_EQ(std::ranges::count(firstLine, ','), 2) << firstLine;
    EXPECT_EQ(result.substr(firstLine.size()),
              "\r\nEvents added: 30\r\nEvents already there: 0\r\nContacts skipped: 1\r\n"
              "\r\nNo birthday or anniversary (1):\r\n    Carl Dee\r\n");
    LeaveProgram(dialog);
}

// A UTF-16 file that still names the character set of its first life: its
// text is decoded once, and the events file holds the names as written.
TEST_F(ImportExport, AUtf16FileThatNamesACharacterSetIsDecodedOnce) {
    ASSERT_EQ(GetACP(), 1252u) << "the expected bytes are those of Windows-1252";
    const std::u16string text =
        u"BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:M\u00FCller;J\u00F6rg\r\n"
        u"BDAY:19720301\r\nEND:VCARD\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    WriteBytes(folder_.File("outlook.vcf"), bytes);
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    PressButton(dialog, IDC_IMPORT_CONTACTS);
    ChooseInOpenDialog(kContactsDialogCaption, "outlook.vcf", 1);
    EXPECT_EQ(NewResult(dialog, kIntroduction),
              "Read 1 contact from outlook.vcf.\r\nEvents added: 1\r\nEvents already there: 0\r\n"
              "Contacts skipped: 0\r\n");
    LeaveProgram(dialog);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "J\xF6rg,M\xFCller,Birthday,3,1,1972\r\n"
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Robert,Smith,Wedding Anniversary,12,25,-1\r\n");
}

// The first dialog starts in Documents, wherever the user keeps it (here a
// folder the code page cannot spell); each later one where the last file was
// chosen. The names of the summary read back exactly as the file wrote them.
TEST_F(ImportExport, TheDialogsStartInDocumentsThenWhereTheLastFileWasChosen) {
    documents_.WriteFile(L"friends.vcf", kFriendsContacts);
    WriteBytes(folder_.File("family.vcf"), kFamilyContacts);
    WriteBytes(folder_.File("laptop.csv"), kHeader + "Zoe,Adams,Birthday,11,2,2001\r\n");
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    // Documents: the name alone finds the file there.
    PressButton(dialog, IDC_IMPORT_CONTACTS);
    HWND fileDialog = WaitForFileDialog(kContactsDialogCaption);
    ASSERT_NE(fileDialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListedFiles(fileDialog) == 1; }))
        << "the Open dialog lists " << ListedFiles(fileDialog) << " files";
    ChooseByName(fileDialog, "friends.vcf");
    const std::string fromDocuments = NewResult(dialog, kIntroduction);
    EXPECT_EQ(fromDocuments,
              "Read 3 contacts from friends.vcf.\r\n"
              "Events added: 2\r\n"
              "Events already there: 0\r\n"
              "Contacts skipped: 2\r\n"
              "\r\n"
              "A date that cannot be read (1):\r\n"
              "    Eve Stone (1980-02-31)\r\n"
              "\r\n"
              "A name with characters this computer's code page cannot hold (1):\r\n"
              "    Zo\xC3\xAB \xC5\xBB"
              "ak\r\n");

    // Another folder chosen once is where the next dialog starts.
    PressButton(dialog, IDC_IMPORT_EVENTS_FILE);
    ChooseInOpenDialog(kEventsFileDialogCaption, "laptop.csv", 2);
    const std::string fromLaptop = NewResult(dialog, fromDocuments);
    EXPECT_TRUE(fromLaptop.starts_with("Read 1 event from laptop.csv.\r\nEvents added: 1\r\n"))
        << fromLaptop;
    PressButton(dialog, IDC_IMPORT_CONTACTS);
    fileDialog = WaitForFileDialog(kContactsDialogCaption);
    ASSERT_NE(fileDialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListedFiles(fileDialog) == 1; }))
        << "the Open dialog lists " << ListedFiles(fileDialog) << " files";
    ChooseByName(fileDialog, "family.vcf");
    const std::string fromFamily = NewResult(dialog, fromLaptop);
    EXPECT_TRUE(fromFamily.starts_with("Read 4 contacts from family.vcf.\r\n")) << fromFamily;

    // The Save dialog too: its offered name is saved there.
    PressButton(dialog, IDC_EXPORT_CALENDAR);
    const HWND saveDialog = WaitForFileDialog(kCalendarDialogCaption);
    ASSERT_NE(saveDialog, nullptr);
    PressButton(saveDialog, IDOK);
    EXPECT_EQ(NewResult(dialog, fromFamily),
              "Exported 6 events to " + folder_.File("events.ics") + ".");
    EXPECT_TRUE(ReadBytes(folder_.File("events.ics")).starts_with("BEGIN:VCALENDAR\r\n"));
    LeaveProgram(dialog);
}

// The folder where a file was last chosen is the program's to keep, not one
// opening's: closing the dialog and opening it again starts there still.
TEST_F(ImportExport, TheNextOpeningOfTheDialogStartsWhereTheLastFileWasChosen) {
    WriteBytes(folder_.File("family.vcf"), kFamilyContacts);
    WriteBytes(folder_.File("laptop.csv"), kHeader + "Zoe,Adams,Birthday,11,2,2001\r\n");
    const HWND first = OpenImportExport(kTwoEvents);
    ASSERT_NE(first, nullptr);
    PressButton(first, IDC_IMPORT_EVENTS_FILE);
    ChooseInOpenDialog(kEventsFileDialogCaption, "laptop.csv", 2);
    const std::string fromLaptop = NewResult(first, kIntroduction);
    EXPECT_TRUE(fromLaptop.starts_with("Read 1 event from laptop.csv.\r\n")) << fromLaptop;
    PressButton(first, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }));

    PressButton(menu_, IDC_IMPORT_EXPORT);
    const HWND again = WaitForShownDialog(desk_->ProcessId(), kImportExportCaption);
    ASSERT_NE(again, nullptr);
    // Documents is empty: the one contacts file listed is the program folder's.
    PressButton(again, IDC_IMPORT_CONTACTS);
    const HWND fileDialog = WaitForFileDialog(kContactsDialogCaption);
    ASSERT_NE(fileDialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListedFiles(fileDialog) == 1; }))
        << "the Open dialog lists " << ListedFiles(fileDialog) << " files";
    ChooseByName(fileDialog, "family.vcf");
    const std::string fromFamily = NewResult(again, kIntroduction);
    EXPECT_TRUE(fromFamily.starts_with("Read 4 contacts from family.vcf.\r\n")) << fromFamily;
    LeaveProgram(again);
}

TEST_F(ImportExport, AnEventsFileBusyElsewhereChangesNothing) {
    WriteBytes(folder_.File("family.vcf"), kFamilyContacts);
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);
    {
        // Another program reads the events file all the while.
        NamedMutex reader(kFileAccessMutexName, false, kFileAccessTimeoutMs);
        ASSERT_TRUE(reader.Acquire());
        PressButton(dialog, IDC_IMPORT_CONTACTS);
        ChooseInOpenDialog(kContactsDialogCaption, "family.vcf", 1);
        EXPECT_EQ(NewResult(dialog, kIntroduction),
                  "Nothing was imported: the events file is in use. Please try again.");
    }
    EXPECT_EQ(EventsFileBytes(), kTwoEvents);

    // Once it is free, the same import goes through.
    PressButton(dialog, IDC_IMPORT_CONTACTS);
    ChooseInOpenDialog(kContactsDialogCaption, "family.vcf", 1);
    EXPECT_EQ(
        NewResult(dialog, "Nothing was imported: the events file is in use. Please try again."),
        "Read 4 contacts from family.vcf.\r\nEvents added: 1\r\nEvents already there: 2\r\n"
        "Contacts skipped: 1\r\n\r\nNo birthday or anniversary (1):\r\n    Carl Dee\r\n");
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Bob,Brown,Birthday,4,12,-1\r\n"
                                     "Robert,Smith,Wedding Anniversary,12,25,-1\r\n");
    LeaveProgram(dialog);
}

TEST_F(ImportExport, CancellingTheOpenDialogChangesNothing) {
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, IDC_IMPORT_CONTACTS);
    const HWND fileDialog = WaitForFileDialog(kContactsDialogCaption);
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(dialog)) << "the Open dialog is modal";
    PressButton(fileDialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog) && IsWindowEnabled(dialog); }));
    EXPECT_EQ(Result(dialog), kIntroduction);
    // Escape (the close box sends the same) closes the dialog, and "Done"
    // then leaves the program as ever.
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    LeaveMainMenu();
    EXPECT_EQ(EventsFileBytes(), kTwoEvents);
}

// The Open dialog's library, and those it brings along, come from the
// system folder, whatever a web page put beside the program in Downloads.
TEST_F(ImportExport, TheOpenDialogLoadsTheSystemsLibrariesNotThoseBesideTheProgram) {
    const PlantedLibrary controls(folder_.Desk(), "COMCTL32.DLL");
    const PlantedLibrary themes(folder_.Desk(), "UXTHEME.DLL");
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, IDC_IMPORT_CONTACTS);
    const HWND fileDialog = WaitForFileDialog(kContactsDialogCaption);
    ASSERT_NE(fileDialog, nullptr);
    PressButton(fileDialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog); }));
    LeaveProgram(dialog);
    EXPECT_FALSE(controls.Loaded());
    EXPECT_FALSE(themes.Loaded());
}

TEST_F(ImportExport, AnotherEventsFileIsMerged) {
    WriteBytes(folder_.File("laptop.csv"), kHeader +
                                               "Ann,Lee,Birthday,3,7,1970\r\n"
                                               "Zoe,Adams,Birthday,11,2,2001\r\n");
    WriteBytes(folder_.File("broken.csv"), kHeader + "Jane,Doe,Birthday,13,1,1970\r\n");
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    PressButton(dialog, IDC_IMPORT_EVENTS_FILE);
    ChooseInOpenDialog(kEventsFileDialogCaption, "broken.csv", 3);
    const std::string refusal = NewResult(dialog, kIntroduction);
    EXPECT_EQ(refusal,
              "Nothing was imported: \"broken.csv\" is not an events file this program can "
              "read:\r\n\r\nBad record in birthdays file (invalid month value found)\r\n"
              "Last Name: Doe\r\nFirst Name: Jane\r\nInvalid Month: 13");
    EXPECT_EQ(EventsFileBytes(), kTwoEvents);

    PressButton(dialog, IDC_IMPORT_EVENTS_FILE);
    ChooseInOpenDialog(kEventsFileDialogCaption, "laptop.csv", 3);
    EXPECT_EQ(NewResult(dialog, refusal),
              "Read 2 events from laptop.csv.\r\nEvents added: 1\r\nEvents already there: 1\r\n"
              "Events skipped: 0\r\n");
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n"
                                     "Robert,Smith,Wedding Anniversary,12,25,-1\r\n");
    LeaveProgram(dialog);
}

TEST_F(ImportExport, TheExportWritesACalendarFileThatReadsBack) {
    ASSERT_EQ(GetACP(), 1252u) << "the events file's bytes are those of Windows-1252";
    StoreRawValue(kSettingsKeyPath, setting::kDaysInAdvance.Name, REG_DWORD,
                  std::string("\x0A\0\0\0", 4));
    DeleteFileA(QUILLON_EXPORTED_CALENDAR);  // none of an earlier run
    const HWND dialog = OpenImportExport(kHeader + "J\xF6rg,M\xFCller,Birthday,2,29,1972\r\n" +
                                         kTwoEvents.substr(kHeader.size()));
    ASSERT_NE(dialog, nullptr);
    const std::string path = folder_.File("events.ics");

    PressButton(dialog, IDC_EXPORT_CALENDAR);
    const HWND saveDialog = WaitForFileDialog(kCalendarDialogCaption);
    ASSERT_NE(saveDialog, nullptr);
    EXPECT_EQ(EditControlText(FileNameField(saveDialog)), "events.ics") << "the name offered";
    TypeFileNameAndConfirm(saveDialog, path);
    const std::string exported = NewResult(dialog, kIntroduction);
    EXPECT_EQ(exported, "Exported 3 events to " + path + ".");

    const std::string calendar = ReadBytes(path);
    EXPECT_TRUE(calendar.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(calendar.ends_with("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    for (const std::string line :
         {"DTSTART;VALUE=DATE:19720229\r\nDTEND;VALUE=DATE:19720301\r\n"
          "RRULE:FREQ=YEARLY;BYYEARDAY=60\r\nSUMMARY:J\xC3\xB6rg M\xC3\xBCller's Birthday\r\n",
          "DTSTART;VALUE=DATE:19700307\r\nDTEND;VALUE=DATE:19700308\r\nRRULE:FREQ=YEARLY\r\n"
          "SUMMARY:Ann Lee's Birthday\r\n",
          "RRULE:FREQ=YEARLY\r\nSUMMARY:Robert Smith's Wedding Anniversary\r\n",
          "TRIGGER:-P10D\r\n"}) {
        EXPECT_NE(calendar.find(line), std::string::npos) << line;
    }
    std::size_t events = 0;
    for (std::size_t at = 0; (at = calendar.find("BEGIN:VEVENT\r\n", at)) != std::string::npos;
         ++at) {
        ++events;
    }
    EXPECT_EQ(events, 3u);
    // Left for the next test, which reads it with another parser.
    EXPECT_TRUE(CopyFileW(WideFromUtf8(path).c_str(),
                          WideFromUtf8(QUILLON_EXPORTED_CALENDAR).c_str(), FALSE));

    // Exporting again over the file asks first; No keeps the file.
    WriteBytes(path, "kept");
    PressButton(dialog, IDC_EXPORT_CALENDAR);
    const HWND again = WaitForFileDialog(kCalendarDialogCaption);
    ASSERT_NE(again, nullptr);
    TypeFileNameAndConfirm(again, path);
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        question = FindTopWindow(desk_->ProcessId(), kDialogClass, kCalendarDialogCaption);
        return question && question != again && IsWindowVisible(question);
    })) << "no question about replacing the file";
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    PressButton(again, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(again) && IsWindowEnabled(dialog); }));
    EXPECT_EQ(ReadBytes(path), "kept");
    EXPECT_EQ(Result(dialog), exported);
    LeaveProgram(dialog);
}

// A calendar that cannot be written where the user chose says so, and leaves
// the file that was there as it was, with nothing written beside it.
TEST_F(ImportExport, AnExportThatCannotBeWrittenSaysSoAndLeavesTheOldFileWhole) {
    const std::string lockedFolder = folder_.File("locked");
    ASSERT_TRUE(std::filesystem::create_directory(FileSystemPath(lockedFolder)));
    const std::string held = folder_.File("held.ics");
    const std::string lockedOld = lockedFolder + "\\old.ics";
    const std::string lockedNew = lockedFolder + "\\new.ics";
    const std::string oldCalendar = "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
    WriteBytes(held, oldCalendar);
    WriteBytes(lockedOld, oldCalendar);
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);

    struct Case {
        const char* what;
        std::string path;
        bool heldElsewhere;
    };
    const Case cases[] = {
        {"a file another program holds open", held, true},
        {"a file in a folder the user cannot write", lockedOld, false},
        {"a new file in a folder the user cannot write", lockedNew, false},
    };
    {
        const UnwritableFolder readOnly(lockedFolder);
        for (const Case& c : cases) {
            const bool existed = std::filesystem::exists(FileSystemPath(c.path));
            std::optional<HeldFile> holder;
            if (c.heldElsewhere) {
                holder.emplace(c.path);
                ASSERT_TRUE(holder->IsHeld()) << c.what;
            }
            EXPECT_EQ(ExportTo(dialog, c.path),
                      "The calendar could not be written to " + c.path + ".")
                << c.what;
            holder.reset();
            if (existed) {
                EXPECT_EQ(ReadBytes(c.path), oldCalendar) << c.what;
            } else {
                EXPECT_FALSE(std::filesystem::exists(FileSystemPath(c.path))) << c.what;
            }
            EXPECT_FALSE(std::filesystem::exists(FileSystemPath(c.path + ".tmp"))) << c.what;
        }
    }

    // Once the file is free, the same export replaces it.
    EXPECT_EQ(ExportTo(dialog, held), "Exported 2 events to " + held + ".");
    const std::string calendar = ReadBytes(held);
    EXPECT_TRUE(calendar.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n")) << calendar;
    EXPECT_NE(calendar.find("SUMMARY:Ann Lee's Birthday\r\n"), std::string::npos) << calendar;
    EXPECT_FALSE(std::filesystem::exists(FileSystemPath(held + ".tmp")));
    LeaveProgram(dialog);
}

// The events file chosen as the calendar, by its name or another spelling of
// it, is not written over: the events stay, and the backup made as the
// program ends still holds them.
TEST_F(ImportExport, TheEventsFileIsNotWrittenOverByTheCalendar) {
    const HWND dialog = OpenImportExport(kTwoEvents);
    ASSERT_NE(dialog, nullptr);
    const std::string spellings[] = {folder_.EventsFile(), folder_.File("EVENTS.CSV")};
    for (const std::string& path : spellings) {
        EXPECT_EQ(ExportTo(dialog, path),
                  "The calendar was not written to " + path +
                      ": that file holds your events. Please choose another name for the "
                      "calendar.");
        EXPECT_EQ(EventsFileBytes(), kTwoEvents) << path;
    }
    LeaveProgram(dialog);
    EXPECT_EQ(EventsFileBytes(), kTwoEvents);
    EXPECT_EQ(ReadBytes(folder_.EventsFile() + ".bak"), kTwoEvents);
}

TEST_F(ImportExport, WithNoEventsThereIsNothingToExport) {
    const HWND dialog = OpenImportExport(kHeader);
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, IDC_EXPORT_CALENDAR);
    EXPECT_EQ(NewResult(dialog, kIntroduction), "There are no events to export.");
    EXPECT_EQ(FindTopWindow(desk_->ProcessId(), kDialogClass, kCalendarDialogCaption), nullptr);
    LeaveProgram(dialog);
}

}  // namespace
