// The events editor as a user meets it: opened from the main menu of the real
// program, filled in field by field, its buttons pressed and its questions
// answered; what it shows is read from its list, title and status line, and
// what it saved from the events file and the settings.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "captions.h"
#include "desk/editor/event_entry.h"
#include "desk/editor/event_list_rows.h"
#include "desk/resource.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "event_dates.h"
#include "field_input.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "named_mutex.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "system_error_text.h"
#include "unique_handle.h"
#include "unwritable_folder.h"
#include "wide_text.h"

namespace {

// The editor's controls.

const std::string kThreeEvents = kHeader +
                                 "Ann,Lee,Birthday,3,7,1970\r\n"
                                 "Robert,Smith,Anniversary,6,1,-1\r\n"
                                 "Zoe,Adams,Birthday,11,2,2001\r\n";
const std::vector<std::string> kThreeEventsByDate = {
    "Ann\tLee\tBirthday\tMarch\t7,\t1970",
    "Robert\tSmith\tAnniversary\tJune\t1",
    "Zoe\tAdams\tBirthday\tNovember\t2,\t2001",
};
const std::vector<std::string> kThreeEventsByName = {kThreeEventsByDate[2], kThreeEventsByDate[0],
                                                     kThreeEventsByDate[1]};

const std::string kJaneDoe1980 = "Jane,Doe,Birthday,12,10,1980\r\n";
const std::string kJaneDoe1980Row = "Jane\tDoe\tBirthday\tDecember\t10,\t1980";

struct TypedEvent {
    std::string FirstName;
    std::string LastName;
    std::string Description;
    int Month;
    int Day;
    std::string Year;
};

const TypedEvent kJaneDoe{"Jane", "Doe", "Birthday", 12, 10, "1980"};

FILETIME LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Dates the file's last write back to the start of 2001, so that any later
// write shows, however coarse the file system's clock.
bool DateBack(const std::string& path) {
    const UniqueHandle file(CreateFileW(WideFromUtf8(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    SYSTEMTIME start2001{};
    start2001.wYear = 2001;
    start2001.wMonth = 1;
    start2001.wDay = 1;
    FILETIME when{};
    return file.IsValid() && SystemTimeToFileTime(&start2001, &when) &&
           SetFileTime(file.get(), nullptr, nullptr, &when);
}

class EventsEditor : public testing::Test {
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

    // Starts the program on `eventsFile` and opens the editor, whose title
    // counts the events.
    HWND OpenEditor(const std::string& eventsFile, const std::string& title) {
        folder_.WriteEventsFile(eventsFile);
        return OpenEditorAgain(title);
    }

    // Starts the program on the events file as it is.
    HWND OpenEditorAgain(const std::string& title) {
        desk_.emplace(folder_.Desk());
        menu_ = WaitForShownDialog(desk_->ProcessId(), kMainMenuCaption);
        if (!menu_) return nullptr;
        PressButton(menu_, IDC_VIEW_EVENTS);
        return WaitForShownDialog(desk_->ProcessId(), title);
    }

    // "Done" in the editor and in the main menu: the program ends. With an
    // unsaved event in the entry area the editor asks first, and is told no.
    void LeaveProgram(HWND editor, bool entryPending = false) {
        PressButton(editor, IDC_EDITOR_DONE);
        if (entryPending) {
            const HWND question = WaitForMessageBox(desk_->ProcessId(), "Alert!");
            ASSERT_NE(question, nullptr);
            AnswerMessageBox(question, IDNO);
        }
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));
        PressButton(menu_, IDCANCEL);
        EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
        desk_.reset();
    }

    // Saves, which fails: the box that follows says why (the system's
    // words for `reason`) and where; it is answered.
    void SaveAndExpectFailureExplained(HWND editor, DWORD reason) {
        PressButton(editor, IDC_SAVE_EVENT);
        const HWND box = WaitForMessageBox(desk_->ProcessId(), kWarningCaption);
        ASSERT_NE(box, nullptr) << "the failure is not explained";
        EXPECT_EQ(MessageBoxTextUtf8(box), "Error -- could not save the events file\r\n" +
                                               SystemErrorText(reason) + "\r\n" +
                                               folder_.EventsFile());
        AnswerMessageBox(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    }

    static void ShowEntryArea(HWND editor) {
        ClickAndWait(editor, IDC_SHOW_ENTRY_AREA);
        ASSERT_EQ(ControlText(editor, IDC_SHOW_ENTRY_AREA), "<<");
    }

    // Fills the entry area as a user does: the texts, the month, the year
    // (which decides February's days) and then the day.
    static void Type(HWND editor, const TypedEvent& event) {
        TypeInto(editor, IDC_FIRST_NAME, event.FirstName);
        TypeInto(editor, IDC_LAST_NAME, event.LastName);
        TypeInto(editor, IDC_DESCRIPTION, event.Description);
        PickItem(editor, IDC_MONTH, event.Month - 1);
        TypeInto(editor, IDC_YEAR, event.Year);
        PickItem(editor, IDC_DAY, event.Day - 1);
    }

    static std::vector<std::string> Rows(HWND editor) {
        return ListBoxLines(GetDlgItem(editor, IDC_EVENT_LIST));
    }
    static std::string Status(HWND editor) { return ControlText(editor, IDC_STATUS_LINE); }
    static bool Enabled(HWND editor, int controlId) {
        return IsWindowEnabled(GetDlgItem(editor, controlId));
    }
    // Whether `text` comes to stand on the status line: shown without a break
    // for longer than a whole error flash (two gaps in 1.6 s), so a flash
    // that ends blank or on another text does not count.
    static bool StatusSettlesOn(HWND editor, const std::string& text) {
        constexpr auto kLongerThanAFlash = 2s;
        auto heldSince = std::chrono::steady_clock::now();
        return WaitUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                if (Status(editor) != text) heldSince = now;
                return now - heldSince >= kLongerThanAFlash;
            },
            15s);
    }

    std::string EventsFileBytes() const { return ReadBytes(folder_.EventsFile()); }

    // Presses "Done" and waits until the editor has closed or asks about an
    // unsaved entry; the question, or null when it closed without one.
    HWND PressDoneForQuestion(HWND editor) {
        PressButton(editor, IDC_EDITOR_DONE);
        HWND question = nullptr;
        WaitUntil([&] {
            question = FindTopWindow(desk_->ProcessId(), kDialogClass, "Alert!");
            return question != nullptr || !IsWindow(editor);
        });
        return question;
    }

    // Answers Yes to the question whether to delete `name`; returns once the
    // title shows the count left.
    void AnswerYesToDeleting(HWND editor, const std::string& name, const std::string& titleAfter) {
        const HWND question = WaitForMessageBox(desk_->ProcessId(), "Wait");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(MessageBoxText(question), "Are you sure you want to delete " + name + "?");
        AnswerMessageBox(question, IDYES);
        ASSERT_TRUE(WaitUntil([&] { return WindowText(editor) == titleAfter; }));
    }

    // Presses the main menu's "Done": the program ends.
    void LeaveMainMenu() {
        PressButton(menu_, IDCANCEL);
        EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
        desk_.reset();
    }

    ProgramFolder folder_;
    std::optional<RunningProgram> desk_;
    HWND menu_ = nullptr;
};

TEST_F(EventsEditor, TypedEventsAreSavedToTheFileAndListedInDateOrder) {
    const HWND editor = OpenEditor(kHeader, "0 Events");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Rows(editor), (std::vector<std::string>{"", "", "", "\tNo Events in Database"}));
    EXPECT_FALSE(Enabled(editor, IDC_EVENT_LIST));
    EXPECT_FALSE(Enabled(editor, IDC_SORT_ORDER));
    EXPECT_FALSE(Enabled(editor, IDC_DELETE_EVENT));

    const auto height = [&] {
        RECT place{};
        GetWindowRect(editor, &place);
        return place.bottom - place.top;
    };
    const LONG hiddenHeight = height();
    ShowEntryArea(editor);
    EXPECT_EQ(height() - hiddenHeight, 260) << "the bottom edge moves down";
    EXPECT_EQ(Status(editor), "Enter a New Event");
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Save As New Event");
    EXPECT_FALSE(Enabled(editor, IDC_CANCEL_EDIT));
    Type(editor, kJaneDoe);
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader + kJaneDoe1980);
    EXPECT_EQ(WindowText(editor), "1 Event");
    EXPECT_EQ(Rows(editor), std::vector<std::string>{kJaneDoe1980Row});
    EXPECT_EQ(Status(editor), "Jane Doe added to database");
    EXPECT_TRUE(Enabled(editor, IDC_EVENT_LIST));
    EXPECT_FALSE(Enabled(editor, IDC_SORT_ORDER)) << "one event has one order";
    EXPECT_EQ(ChosenRow(editor, IDC_EVENT_LIST), 0);

    // The same person's birthday without a year is another event, listed
    // first: no year comes before every year.
    Type(editor, {"Jane", "Doe", "Birthday", 12, 10, ""});
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader + "Jane,Doe,Birthday,12,10,-1\r\n" + kJaneDoe1980);
    EXPECT_EQ(WindowText(editor), "2 Events");
    EXPECT_EQ(Rows(editor),
              (std::vector<std::string>{"Jane\tDoe\tBirthday\tDecember\t10", kJaneDoe1980Row}));
    EXPECT_TRUE(Enabled(editor, IDC_SORT_ORDER));
    EXPECT_EQ(ChosenRow(editor, IDC_EVENT_LIST), 0);

    LeaveProgram(editor);
}

TEST_F(EventsEditor, OnTheFirstRunTheYearFieldSaysTheYearIsOptional) {
    DeleteUserValue(kSettingsKeyPath, setting::kVersionName);
    folder_.WriteEventsFile(kThreeEvents);
    desk_.emplace(folder_.Desk());
    const HWND welcome = WaitForShownDialog(desk_->ProcessId(), kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);
    PressButton(welcome, IDOK);
    menu_ = WaitForShownDialog(desk_->ProcessId(), kMainMenuCaption);
    ASSERT_NE(menu_, nullptr);
    PressButton(menu_, IDC_VIEW_EVENTS);
    const HWND editor = WaitForShownDialog(desk_->ProcessId(), "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);

    // Tabbing into the field, as the keyboard does.
    SendMessageA(editor, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(editor, IDC_YEAR)),
                 TRUE);
    EXPECT_EQ(Status(editor), "The Year is Optional!");
    ClickAndWait(editor, IDC_CANCEL_EDIT);
    EXPECT_EQ(Status(editor), "Enter a New Event");
    EXPECT_TRUE(WaitUntil([&] {
        return ScreenPixelsOfColour(GetDlgItem(editor, IDC_STATUS_LINE), RGB(255, 255, 0)) > 0;
    })) << "yellow from now on";
    LeaveProgram(editor);
}

TEST_F(EventsEditor, ADoubleClickWithoutASelectedRowOpensTheEntryAreaEmpty) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVENT_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_EVENT_LIST)));
    EXPECT_EQ(ControlText(editor, IDC_SHOW_ENTRY_AREA), "<<");
    EXPECT_TRUE(StatusSettlesOn(editor, "CODE RED!  Listbox Error -- cannot edit record"));
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "");
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Save As New Event");
    LeaveProgram(editor);
}

// A row shows a text too wide for its column cut short, with "..."; the file
// keeps the whole text.
TEST_F(EventsEditor, AWideNameIsShortenedInItsRowAndSavedWhole) {
    const HWND editor = OpenEditor(kHeader, "0 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    const std::string wideName = "Bartholomew Maximilian Alexander";
    Type(editor, {wideName, "Doe", "Birthday", 12, 10, ""});
    ClickAndWait(editor, IDC_SAVE_EVENT);

    EXPECT_EQ(EventsFileBytes(), kHeader + wideName + ",Doe,Birthday,12,10,-1\r\n");
    const std::vector<std::string> rows = Rows(editor);
    ASSERT_EQ(rows.size(), 1u);
    const std::string shown = rows[0].substr(0, rows[0].find('\t'));
    ASSERT_GT(shown.size(), 3u);
    EXPECT_LT(shown.size(), wideName.size() + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(wideName.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
    EXPECT_EQ(rows[0].substr(shown.size()), "\tDoe\tBirthday\tDecember\t10");
    LeaveProgram(editor);
}

// Entries the editor refuses: the file keeps its bytes, the list its rows,
// and the reason stays on the status line in red.
struct RefusalCase {
    const char* Name;
    TypedEvent Entry;
    std::string Reason;
    // Leaving asks about an entry with all its texts that is not stored.
    bool AskedOnLeaving = false;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.Name; }

class RefusedEntries : public EventsEditor, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedEntries, LeaveTheFileAsItWasAndSayWhy) {
    const RefusalCase& row = GetParam();
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, row.Entry);
    ClickAndWait(editor, IDC_SAVE_EVENT);

    EXPECT_TRUE(StatusSettlesOn(editor, row.Reason)) << Status(editor);
    EXPECT_GT(ScreenPixelsOfColour(GetDlgItem(editor, IDC_STATUS_LINE), RGB(255, 0, 0)), 0);
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(Rows(editor), kThreeEventsByDate);
    EXPECT_EQ(WindowText(editor), "3 Events");
    LeaveProgram(editor, row.AskedOnLeaving);
}

const CalendarDate kTomorrow = DaysFromToday(1);

INSTANTIATE_TEST_SUITE_P(
    , RefusedEntries,
    testing::Values(
        RefusalCase{"Duplicate",
                    {"Ann", "Lee", "Birthday", 3, 7, "1970"},
                    "Duplicate record -- not entered"},
        RefusalCase{"NotBornYet",
                    {"Ann", "Lee", "Birthday", kTomorrow.Month, kTomorrow.Day,
                     std::to_string(kTomorrow.Year)},
                    "This Person Hasn't Been Born Yet!  No Can Do",
                    true},
        RefusalCase{
            "NoDescription", {"Ann", "Lee", "", 3, 7, "1970"}, "Please enter an event description"},
        RefusalCase{"NoFirstName", {"", "Lee", "Birthday", 3, 7, ""}, "Please enter a first name"},
        // A comma or a line break would split the record in the events file.
        RefusalCase{"CommaInName",
                    {"Ann, Mary", "Lee", "Birthday", 3, 7, ""},
                    "Commas and line breaks are not allowed in names or descriptions",
                    true},
        RefusalCase{"LineBreakInDescription",
                    {"Ann", "Lee", "Birth\r\nday", 3, 7, ""},
                    "Commas and line breaks are not allowed in names or descriptions",
                    true}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

TEST_F(EventsEditor, TypingInANameFieldEndsTheErrorOnShow) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, {"Jane", "Doe", "", 12, 10, ""});
    ClickAndWait(editor, IDC_SAVE_EVENT);
    ASSERT_TRUE(StatusSettlesOn(editor, "Please enter an event description"));

    TypeInto(editor, IDC_DESCRIPTION, "Birthday");
    EXPECT_EQ(Status(editor), "Please enter an event description")
        << "typing into the description box leaves the error on show";
    TypeInto(editor, IDC_LAST_NAME, "Doering");
    EXPECT_EQ(Status(editor), "Enter a New Event");
    EXPECT_TRUE(WaitUntil([&] {
        return ScreenPixelsOfColour(GetDlgItem(editor, IDC_STATUS_LINE), RGB(0, 255, 0)) > 0;
    })) << "green again";
    LeaveProgram(editor, true);
}

TEST_F(EventsEditor, ALockHeldElsewhereKeepsTheEventOut) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    {
        NamedMutex heldElsewhere(kFileAccessMutexName, true, kFileAccessTimeoutMs);
        ASSERT_TRUE(heldElsewhere.Acquire());
        ClickAndWait(editor, IDC_SAVE_EVENT);
        EXPECT_TRUE(StatusSettlesOn(editor, "Can't access database right now!!"));
    }
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(WindowText(editor), "3 Events");
    LeaveProgram(editor, true);
    EXPECT_EQ(EventsFileBytes(), kThreeEvents) << "nothing saved on the way out";
}

// A save that cannot be written is not reported as done, and the entry stays
// for another try.
TEST_F(EventsEditor, AnEventsFileThatCannotBeWrittenIsReportedAndTheEntryKept) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    // A folder where the new file is written before it replaces the old one.
    const std::string inTheWay = TemporaryPathFor(folder_.EventsFile());
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(inTheWay).c_str(), nullptr));
    SaveAndExpectFailureExplained(editor, ERROR_ACCESS_DENIED);

    EXPECT_TRUE(StatusSettlesOn(editor, "Error -- could not save the events file"))
        << Status(editor);
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(Rows(editor), kThreeEventsByDate);
    EXPECT_EQ(WindowText(editor), "3 Events");
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "Jane");

    ASSERT_TRUE(RemoveDirectoryW(WideFromUtf8(inTheWay).c_str()));
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n" +
                                     kJaneDoe1980);
    EXPECT_EQ(WindowText(editor), "4 Events");
    LeaveProgram(editor);
}

// An events file named in a script the code page does not hold, stored as
// another program or a registry editor stores a name: what the user saves is
// kept in that file, and the backup is refreshed beside it.
TEST_F(EventsEditor, AnEventsFileNamedInAnyScriptKeepsWhatIsSaved) {
    const std::string named = folder_.File("日記.csv");
    StoreUserStringUtf8(kSettingsKeyPath, setting::kEventsFilenameName, "日記.csv");
    WriteBytes(named, kThreeEvents);
    const HWND editor = OpenEditorAgain("3 Events");
    ASSERT_NE(editor, nullptr) << "the events file is not found";
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(WindowText(editor), "4 Events");
    EXPECT_EQ(FindTopWindow(desk_->ProcessId(), kDialogClass, kWarningCaption), nullptr);
    LeaveProgram(editor);
    const std::string saved = ReadBytes(named);
    EXPECT_NE(saved.find(kJaneDoe1980), std::string::npos) << saved;
    EXPECT_EQ(ReadBytes(named + ".bak"), saved);
    EXPECT_EQ(GetFileAttributesW(WideFromUtf8(folder_.EventsFile()).c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "nothing is kept under another name";
}

// An events file named in a folder of its own that is not there: the notice
// names that folder, and does not send the user to move the program's.
TEST_F(EventsEditor, AMissingEventsFolderIsNamedAtStart) {
    StoreUserStringUtf8(kSettingsKeyPath, setting::kEventsFilenameName, "data\\events.csv");
    desk_.emplace(folder_.Desk());

    const HWND notice = WaitForMessageBox(desk_->ProcessId(), kWarningCaption);
    ASSERT_NE(notice, nullptr) << "the program starts without a word";
    const std::string said = MessageBoxTextUtf8(notice);
    EXPECT_TRUE(said.starts_with("Nothing can be saved in the events file's folder\r\n" +
                                 folder_.File("data\\") + "\r\n" +
                                 SystemErrorText(ERROR_PATH_NOT_FOUND) + "\r\n\r\n"))
        << said;
    EXPECT_EQ(said.find("move the folder"), std::string::npos) << said;
    AnswerMessageBox(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }));

    // Then, as ever, the events file is missing.
    const HWND missing = WaitForMessageBox(desk_->ProcessId(), kWarningCaption);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(MessageBoxTextUtf8(missing).starts_with("Database missing!"));
    AnswerMessageBox(missing, IDOK);
    menu_ = WaitForShownDialog(desk_->ProcessId(), kMainMenuCaption);
    ASSERT_NE(menu_, nullptr);
    LeaveMainMenu();
}

// A folder the user cannot write in: said once at start, before anything can
// be typed, with the folder and what to do; and each save that fails then
// says why and where.
TEST_F(EventsEditor, AFolderThatCannotBeWrittenIsSaidAtStartAndEachFailedSaveSaysWhy) {
    folder_.WriteEventsFile(kThreeEvents);
    const std::string programFolder = folder_.File("");
    std::optional<UnwritableFolder> readOnly(std::in_place, programFolder);
    desk_.emplace(folder_.Desk());

    const HWND notice = WaitForMessageBox(desk_->ProcessId(), kWarningCaption);
    ASSERT_NE(notice, nullptr) << "the program starts without a word";
    const std::string said = MessageBoxTextUtf8(notice);
    EXPECT_TRUE(said.starts_with("Nothing can be saved in the program's folder\r\n" +
                                 programFolder + "\r\n" + SystemErrorText(ERROR_ACCESS_DENIED) +
                                 "\r\n\r\n"))
        << said;
    EXPECT_NE(said.find("Please move the folder"), std::string::npos) << said;
    EXPECT_EQ(FindTopWindow(desk_->ProcessId(), kDialogClass, kMainMenuCaption), nullptr)
        << "said before anything can be typed";
    AnswerMessageBox(notice, IDOK);

    menu_ = WaitForShownDialog(desk_->ProcessId(), kMainMenuCaption);
    ASSERT_NE(menu_, nullptr);
    EXPECT_EQ(FindTopWindow(desk_->ProcessId(), kDialogClass, kWarningCaption), nullptr)
        << "said once";
    PressButton(menu_, IDC_VIEW_EVENTS);
    const HWND editor = WaitForShownDialog(desk_->ProcessId(), "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    SaveAndExpectFailureExplained(editor, ERROR_ACCESS_DENIED);
    EXPECT_TRUE(StatusSettlesOn(editor, "Error -- could not save the events file"));
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(WindowText(editor), "3 Events");

    // On the way out the backup cannot be refreshed either, and says so.
    PressButton(editor, IDC_EDITOR_DONE);
    const HWND question = WaitForMessageBox(desk_->ProcessId(), "Alert!");
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));
    PressButton(menu_, IDCANCEL);
    const HWND backupWarning = WaitForMessageBox(desk_->ProcessId(), kWarningCaption);
    ASSERT_NE(backupWarning, nullptr);
    const std::string backupText = MessageBoxTextUtf8(backupWarning);
    EXPECT_TRUE(backupText.starts_with("Could not refresh the backup")) << backupText;
    EXPECT_TRUE(backupText.ends_with("the backup may be out of date.\r\n" +
                                     SystemErrorText(ERROR_ACCESS_DENIED)))
        << "it says why: " << backupText;
    AnswerMessageBox(backupWarning, IDOK);
    EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
    desk_.reset();
    readOnly.reset();
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
}

TEST_F(EventsEditor, AnUpdateThatCannotBeWrittenKeepsTheEventBeingEdited) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    DoubleClickRow(editor, IDC_EVENT_LIST, 0);
    TypeInto(editor, IDC_YEAR, "1971");
    const std::string inTheWay = TemporaryPathFor(folder_.EventsFile());
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(inTheWay).c_str(), nullptr));
    SaveAndExpectFailureExplained(editor, ERROR_ACCESS_DENIED);

    EXPECT_TRUE(StatusSettlesOn(editor, "Error -- could not save the events file"));
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(Rows(editor), kThreeEventsByDate);
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Update This Event") << "still editing";

    ASSERT_TRUE(RemoveDirectoryW(WideFromUtf8(inTheWay).c_str()));
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1971\r\n"
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n");
    EXPECT_EQ(WindowText(editor), "3 Events");
    LeaveProgram(editor);
}

TEST_F(EventsEditor, AnEditedEventReplacesTheOldOneInTheFile) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    DoubleClickRow(editor, IDC_EVENT_LIST, 1);
    EXPECT_EQ(ControlText(editor, IDC_SHOW_ENTRY_AREA), "<<") << "the entry area opens";
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "Robert");
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_LAST_NAME)), "Smith");
    EXPECT_EQ(ChosenItem(editor, IDC_MONTH), 5);
    EXPECT_EQ(ChosenItem(editor, IDC_DAY), 0);
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_YEAR)), "");
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Update This Event");
    EXPECT_TRUE(Enabled(editor, IDC_CANCEL_EDIT));
    EXPECT_EQ(Status(editor), "Edit Mode -- Selected Event Will Be Updated");

    TypeInto(editor, IDC_FIRST_NAME, "Bob");
    TypeInto(editor, IDC_YEAR, "1999");
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Bob,Smith,Anniversary,6,1,1999\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n");
    EXPECT_EQ(Rows(editor)[1], "Bob\tSmith\tAnniversary\tJune\t1,\t1999");
    EXPECT_EQ(Status(editor), "Event Updated");
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Enter a New Event");
    EXPECT_FALSE(Enabled(editor, IDC_CANCEL_EDIT));
    EXPECT_TRUE(StatusSettlesOn(editor, "Enter a New Event")) << "three seconds later";
    LeaveProgram(editor);
}

// Closing the editor while "Event Updated" is on show ends the update: an
// event added after reopening it is announced as added.
TEST_F(EventsEditor, AnUpdateClosedBeforeItsConfirmationEndsDoesNotOutlastTheEditor) {
    HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    DoubleClickRow(editor, IDC_EVENT_LIST, 0);
    TypeInto(editor, IDC_YEAR, "1971");
    ClickAndWait(editor, IDC_SAVE_EVENT);
    ASSERT_EQ(Status(editor), "Event Updated");
    PressButton(editor, IDC_EDITOR_DONE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));

    PressButton(menu_, IDC_VIEW_EVENTS);
    editor = WaitForShownDialog(desk_->ProcessId(), "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(Status(editor), "Jane Doe added to database");
    EXPECT_TRUE(WaitUntil([&] {
        return ScreenPixelsOfColour(GetDlgItem(editor, IDC_STATUS_LINE), RGB(0, 255, 0)) > 0;
    })) << "green, not the cyan of an update";
    LeaveProgram(editor);
}

TEST_F(EventsEditor, AnUpdateWithoutAChangeWritesNothing) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    // Sorting while editing keeps the event being edited.
    DoubleClickRow(editor, IDC_EVENT_LIST, 0);
    ClickAndWait(editor, IDC_SORT_ORDER);
    ASSERT_TRUE(DateBack(folder_.EventsFile()));
    const FILETIME written = LastWriteTime(folder_.EventsFile());
    ClickAndWait(editor, IDC_SAVE_EVENT);

    EXPECT_EQ(Status(editor), "No changes made, amigo");
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    const FILETIME after = LastWriteTime(folder_.EventsFile());
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Update This Event") << "still editing";
    LeaveProgram(editor);
}

// The delete question, answered either way; the row after the deleted one is
// selected, or the new last row.
struct DeleteCase {
    const char* Name;
    int Row;
    int Answer;
    std::string FileAfter;
    int SelectedAfter;
};

class DeletingAnEvent : public EventsEditor, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletingAnEvent, AsksAndLeavesEditMode) {
    const DeleteCase& row = GetParam();
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    DoubleClickRow(editor, IDC_EVENT_LIST, row.Row);
    ASSERT_TRUE(Enabled(editor, IDC_DELETE_EVENT));
    PressButton(editor, IDC_DELETE_EVENT);

    const HWND question = WaitForMessageBox(desk_->ProcessId(), "Wait");
    ASSERT_NE(question, nullptr);
    const std::vector<std::string> names = {"Ann Lee", "Robert Smith", "Zoe Adams"};
    EXPECT_EQ(MessageBoxText(question),
              "Are you sure you want to delete " + names[static_cast<std::size_t>(row.Row)] + "?");
    AnswerMessageBox(question, row.Answer);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    // Answered once the editor takes messages again.
    SendMessageA(editor, WM_NULL, 0, 0);

    EXPECT_EQ(EventsFileBytes(), row.FileAfter);
    EXPECT_EQ(ChosenRow(editor, IDC_EVENT_LIST), row.SelectedAfter);
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Enter a New Event");
    EXPECT_FALSE(Enabled(editor, IDC_CANCEL_EDIT));
    if (row.Answer == IDYES) {
        EXPECT_EQ(WindowText(editor), "2 Events");
        EXPECT_EQ(Status(editor), names[static_cast<std::size_t>(row.Row)] + " deleted");
        EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "");
    }
    LeaveProgram(editor);
}

INSTANTIATE_TEST_SUITE_P(, DeletingAnEvent,
                         testing::Values(DeleteCase{"YesOnAMiddleRow", 1, IDYES,
                                                    kHeader + "Ann,Lee,Birthday,3,7,1970\r\n"
                                                              "Zoe,Adams,Birthday,11,2,2001\r\n",
                                                    1},
                                         DeleteCase{"YesOnTheLastRow", 2, IDYES,
                                                    kHeader + "Ann,Lee,Birthday,3,7,1970\r\n"
                                                              "Robert,Smith,Anniversary,6,1,-1\r\n",
                                                    1},
                                         DeleteCase{"No", 1, IDNO, kThreeEvents, 1}),
                         [](const testing::TestParamInfo<DeleteCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(EventsEditor, TheDeleteKeyAsksOnlyAboutASelectedRow) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    PostMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
    // Once the editor has handled the key, a question it asked exists: a
    // message box is made before it waits for the answer.
    ASSERT_TRUE(PostedMessagesHandled(GetDlgItem(editor, IDC_SORT_ORDER)));
    EXPECT_EQ(FindTopWindow(desk_->ProcessId(), kDialogClass, "Wait"), nullptr);
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);

    PickRow(editor, IDC_EVENT_LIST, 0);
    PostMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
    AnswerYesToDeleting(editor, "Ann Lee", "2 Events");
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n");
    LeaveProgram(editor);
}

TEST_F(EventsEditor, DeletingTheOnlyEventShowsTheEmptyDatabase) {
    const HWND editor = OpenEditor(kHeader + kJaneDoe1980, "1 Event");
    ASSERT_NE(editor, nullptr);
    PickRow(editor, IDC_EVENT_LIST, 0);
    PressButton(editor, IDC_DELETE_EVENT);
    AnswerYesToDeleting(editor, "Jane Doe", "0 Events");
    EXPECT_EQ(EventsFileBytes(), kHeader);
    EXPECT_EQ(Rows(editor), (std::vector<std::string>{"", "", "", "\tNo Events in Database"}));
    EXPECT_FALSE(Enabled(editor, IDC_EVENT_LIST));
    EXPECT_FALSE(Enabled(editor, IDC_DELETE_EVENT));
    LeaveProgram(editor);
}

TEST_F(EventsEditor, SortOrderAndDescriptionsOutlastARestart) {
    HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ControlText(editor, IDC_SORT_ORDER), "Sort By Name");
    PickRow(editor, IDC_EVENT_LIST, 0);  // Ann Lee
    ClickAndWait(editor, IDC_SORT_ORDER);
    EXPECT_EQ(Rows(editor), kThreeEventsByName);
    EXPECT_EQ(ControlText(editor, IDC_SORT_ORDER), "Sort By Date");
    EXPECT_EQ(ChosenRow(editor, IDC_EVENT_LIST), 1) << "Ann Lee stays selected";

    ShowEntryArea(editor);
    Type(editor, {"Jane", "Doe", "Graduation", 6, 20, "2010"});
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(ComboItems(editor, IDC_DESCRIPTION), std::vector<std::string>{"Graduation"});
    LeaveProgram(editor);

    const auto sortByName = LoadRawValue(kSettingsKeyPath, setting::kSortByName.Name);
    ASSERT_TRUE(sortByName.has_value());
    EXPECT_EQ(sortByName->bytes, std::string("\1\0\0\0", 4));
    const auto descriptions = LoadRawValue(kSettingsKeyPath, setting::kEventDescriptionsName);
    ASSERT_TRUE(descriptions.has_value());
    EXPECT_EQ(descriptions->bytes, std::string("Graduation,\0", 12));

    editor = OpenEditorAgain("4 Events");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ControlText(editor, IDC_SORT_ORDER), "Sort By Date");
    EXPECT_EQ(Rows(editor)[1], "Jane\tDoe\tGraduation\tJune\t20,\t2010")
        << "by name: Doe after Adams";
    EXPECT_EQ(ComboItems(editor, IDC_DESCRIPTION), std::vector<std::string>{"Graduation"});
    LeaveProgram(editor);
}

// The day box follows the month and the year; February without a year keeps
// the 29th so that a leap-day birthday can be entered.
TEST_F(EventsEditor, FebruaryOffersItsDaysForTheYearTyped) {
    const HWND editor = OpenEditor(kHeader, "0 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    PickItem(editor, IDC_MONTH, 2);  // March
    PickItem(editor, IDC_DAY, 30);
    PickItem(editor, IDC_MONTH, 1);  // February
    EXPECT_EQ(ChosenItem(editor, IDC_DAY), 28) << "the 31st becomes the last day";

    PickItem(editor, IDC_DAY, 14);
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 29}, {"2000", 29}, {"1996", 29}, {"1900", 28}, {"2023", 28}};
    for (const auto& [year, days] : cases) {
        TypeInto(editor, IDC_YEAR, year);
        EXPECT_EQ(ComboItems(editor, IDC_DAY).size(), days) << "year '" << year << "'";
        EXPECT_EQ(ChosenItem(editor, IDC_DAY), 14) << "year '" << year << "'";
    }

    Type(editor, {"Leap", "Baby", "Birthday", 2, 29, ""});
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader + "Leap,Baby,Birthday,2,29,-1\r\n");
    EXPECT_EQ(Rows(editor), std::vector<std::string>{"Leap\tBaby\tBirthday\tFebruary\t29"});
    LeaveProgram(editor);
}

// The 29th of February chosen before the year: typing the year key by key
// passes through years that are no leap years ("1", "19", "199"), and the day
// chosen stays all the way. A year that makes it impossible is refused by
// name when saving; nothing is saved on another day.
struct LeapDayCase {
    const char* Name;
    const char* Year;
    std::string Saved;   // the record saved; empty when refused
    std::string Status;  // what the status line comes to show
};

void PrintTo(const LeapDayCase& row, std::ostream* out) { *out << row.Name; }

class TheTwentyNinthOfFebruary : public EventsEditor,
                                 public testing::WithParamInterface<LeapDayCase> {};

TEST_P(TheTwentyNinthOfFebruary, StaysWhileTheYearIsTypedAndIsSavedOnlyOnThatDay) {
    const LeapDayCase& row = GetParam();
    const HWND editor = OpenEditor(kHeader, "0 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    TypeInto(editor, IDC_FIRST_NAME, "Leap");
    TypeInto(editor, IDC_LAST_NAME, "Day");
    TypeInto(editor, IDC_DESCRIPTION, "Birthday");
    PickItem(editor, IDC_MONTH, 1);  // February
    ASSERT_EQ(ComboItems(editor, IDC_DAY).size(), 29u) << "offered while the year is empty";
    PickItem(editor, IDC_DAY, 28);
    TypeInto(editor, IDC_YEAR, row.Year);
    EXPECT_EQ(ChosenItem(editor, IDC_DAY), 28) << "the day the user chose";

    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_TRUE(StatusSettlesOn(editor, row.Status)) << Status(editor);
    EXPECT_EQ(EventsFileBytes(), kHeader + row.Saved);
    const bool refused = row.Saved.empty();
    if (refused) {
        EXPECT_GT(ScreenPixelsOfColour(GetDlgItem(editor, IDC_STATUS_LINE), RGB(255, 0, 0)), 0);
        EXPECT_EQ(ChosenItem(editor, IDC_DAY), 28) << "kept for the user to mend";
    }
    LeaveProgram(editor, refused);
}

INSTANTIATE_TEST_SUITE_P(
    , TheTwentyNinthOfFebruary,
    testing::Values(LeapDayCase{"InALeapYear", "1996", "Leap,Day,Birthday,2,29,1996\r\n",
                                "Leap Day added to database"},
                    LeapDayCase{"InACommonYear", "1997", "", "There is no February 29 in 1997"},
                    LeapDayCase{"InACenturyThatIsNoLeapYear", "1900", "",
                                "There is no February 29 in 1900"}),
    [](const testing::TestParamInfo<LeapDayCase>& info) { return std::string(info.param.Name); });

TEST_F(EventsEditor, DoneOffersToSaveAnEventTypedButNotSaved) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    PressButton(editor, IDC_EDITOR_DONE);
    const HWND question = WaitForMessageBox(desk_->ProcessId(), "Alert!");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question),
              "The current event has not been entered into the database\r\nEnter it now?");
    AnswerMessageBox(question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n" +
                                     kJaneDoe1980);
    PressButton(menu_, IDCANCEL);
    EXPECT_EQ(desk_->WaitForExit(10s), 0ul);
}

// An entry the events file cannot hold is still the user's entry: leaving
// asks about it as about any other, and Yes keeps the editor open with the
// fields as typed and the reason on the status line.
class AnEntryThatCannotBeStored : public EventsEditor, public testing::WithParamInterface<int> {};

TEST_P(AnEntryThatCannotBeStored, IsAskedAboutOnLeavingAndYesSaysWhy) {
    const int leaveBy = GetParam();
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, {"John", "Smith, Jr.", "Birthday", 5, 4, "1960"});
    PressButton(editor, leaveBy);
    HWND question = nullptr;
    WaitUntil([&] {
        question = FindTopWindow(desk_->ProcessId(), kDialogClass, "Alert!");
        return question != nullptr || !IsWindow(editor) ||
               ControlText(editor, IDC_SHOW_ENTRY_AREA) == "Add Event";
    });
    ASSERT_NE(question, nullptr) << "left without a word; the entry is gone";
    EXPECT_EQ(MessageBoxText(question),
              "The current event has not been entered into the database\r\nEnter it now?");
    AnswerMessageBox(question, IDYES);

    EXPECT_TRUE(
        StatusSettlesOn(editor, "Commas and line breaks are not allowed in names or descriptions"))
        << Status(editor);
    ASSERT_TRUE(IsWindow(editor));
    EXPECT_EQ(ControlText(editor, IDC_SHOW_ENTRY_AREA), "<<") << "the entry area stays";
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_LAST_NAME)), "Smith, Jr.");
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "John");
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);

    // No leaves without it.
    LeaveProgram(editor, true);
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
}

INSTANTIATE_TEST_SUITE_P(, AnEntryThatCannotBeStored,
                         testing::Values(IDC_EDITOR_DONE, IDC_SHOW_ENTRY_AREA),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(
                                 info.param == IDC_EDITOR_DONE ? "Done" : "HidingTheEntryArea");
                         });

// After "Update This Event" the description stays in its box. Tabbing into
// the box selects its text, as the dialog manager does for an edit field, so
// that what the user types next replaces it.
TEST_F(EventsEditor, TypingIntoTheDescriptionAfterAnUpdateReplacesIt) {
    StoreValues(
        {{setting::kEventDescriptionsName, REG_SZ, TextBytes("Birthday,Wedding Anniversary,")}});
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    const HWND description = GetDlgItem(editor, IDC_DESCRIPTION);
    // Ann Lee's event was no birthday: the user tabs to its description and
    // types the right one.
    DoubleClickRow(editor, IDC_EVENT_LIST, 0);
    ASSERT_EQ(FocusedControl(editor), GetDlgItem(editor, IDC_FIRST_NAME));
    ASSERT_TRUE(PressTab(editor));
    ASSERT_TRUE(PressTab(editor));
    ASSERT_EQ(GetParent(FocusedControl(editor)), description);
    TypeAtFocus(editor, "Wedding Anniversary");
    ASSERT_EQ(EditControlText(description), "Wedding Anniversary");
    ClickAndWait(editor, IDC_SAVE_EVENT);
    ASSERT_EQ(Status(editor), "Event Updated");
    ASSERT_EQ(EditControlText(description), "Wedding Anniversary") << "kept for the next event";

    // The next event, typed into the fields one after the other.
    ASSERT_EQ(FocusedControl(editor), GetDlgItem(editor, IDC_FIRST_NAME));
    TypeAtFocus(editor, "Bob");
    ASSERT_TRUE(PressTab(editor));
    TypeAtFocus(editor, "Smith");
    ASSERT_TRUE(PressTab(editor));
    TypeAtFocus(editor, "Birthday");
    EXPECT_EQ(EditControlText(description), "Birthday");
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Wedding Anniversary,3,7,1970\r\n"
                                     "Bob,Smith,Birthday,3,7,1970\r\n"
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n");
    LeaveProgram(editor);
}

TEST_F(EventsEditor, HidingTheEntryAreaAsksAboutAnUnsavedEventAndNoKeepsItOut) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    PressButton(editor, IDC_SHOW_ENTRY_AREA);
    const HWND question = WaitForMessageBox(desk_->ProcessId(), "Alert!");
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDNO);

    EXPECT_TRUE(WaitUntil([&] { return ControlText(editor, IDC_SHOW_ENTRY_AREA) == "Add Event"; }));
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(Status(editor), "Enter a New Event");
    LeaveProgram(editor, true);
}

// Records the reader takes although their month is shorter: the editor shows
// them as they are and changes nothing the user did not change.
struct StoredDayCase {
    const char* Name;
    std::string Record;
    int Month;
    int Day;
};

class DayPastTheMonthsEnd : public EventsEditor,
                            public testing::WithParamInterface<StoredDayCase> {};

TEST_P(DayPastTheMonthsEnd, IsOfferedAndKeptByAnUpdateWithoutAChange) {
    const StoredDayCase& row = GetParam();
    const std::string file = kHeader + row.Record;
    const HWND editor = OpenEditor(file, "1 Event");
    ASSERT_NE(editor, nullptr);
    DoubleClickRow(editor, IDC_EVENT_LIST, 0);
    EXPECT_EQ(ChosenItem(editor, IDC_MONTH), row.Month - 1);
    EXPECT_EQ(ChosenItem(editor, IDC_DAY), row.Day - 1) << "the stored day is offered";
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(Status(editor), "No changes made, amigo");
    EXPECT_EQ(EventsFileBytes(), file);

    const HWND question = PressDoneForQuestion(editor);
    EXPECT_EQ(question, nullptr) << "nothing to enter";
    if (question) AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));
    LeaveMainMenu();
    EXPECT_EQ(EventsFileBytes(), file);
}

INSTANTIATE_TEST_SUITE_P(
    , DayPastTheMonthsEnd,
    testing::Values(StoredDayCase{"ThirtyFirstOfApril", "Ann,Lee,Birthday,4,31,1970\r\n", 4, 31},
                    StoredDayCase{"TwentyNinthOfFebruaryInACommonYear",
                                  "Ann,Lee,Birthday,2,29,1970\r\n", 2, 29},
                    StoredDayCase{"ThirtiethOfFebruary", "Ann,Lee,Birthday,2,30,-1\r\n", 2, 30}),
    [](const testing::TestParamInfo<StoredDayCase>& info) { return std::string(info.param.Name); });

// With the entry area hidden, Enter presses what the user sees: "Add Event".
TEST_F(EventsEditor, EnterInTheListDoesNotSaveADeclinedEntry) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    PressButton(editor, IDC_SHOW_ENTRY_AREA);
    const HWND question = WaitForMessageBox(desk_->ProcessId(), "Alert!");
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return ControlText(editor, IDC_SHOW_ENTRY_AREA) == "Add Event"; }));

    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    SendMessageA(editor, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitUntil([&] {
        return ControlText(editor, IDC_SHOW_ENTRY_AREA) == "<<" ||
               EventsFileBytes() != kThreeEvents;
    }));
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(ControlText(editor, IDC_SHOW_ENTRY_AREA), "<<") << "Enter showed the entry area";
    LeaveProgram(editor);
}

// "Done", "Enter it now?", Yes, and the save fails: the editor stays, says
// why and keeps the entry for another try.
TEST_F(EventsEditor, DoneWhileTheFileIsBusyKeepsTheEditorOpenAndTheEntry) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    {
        NamedMutex heldElsewhere(kFileAccessMutexName, true, kFileAccessTimeoutMs);
        ASSERT_TRUE(heldElsewhere.Acquire());
        const HWND question = PressDoneForQuestion(editor);
        ASSERT_NE(question, nullptr);
        AnswerMessageBox(question, IDYES);
        ASSERT_TRUE(WaitUntil([&] {
            return !IsWindow(editor) || Status(editor) == "Can't access database right now!!";
        }));
        ASSERT_TRUE(IsWindow(editor)) << "the editor closed and the entry was lost";
        EXPECT_TRUE(StatusSettlesOn(editor, "Can't access database right now!!"));
    }
    EXPECT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "Jane");
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);

    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2001\r\n" +
                                     kJaneDoe1980);
    LeaveProgram(editor);
}

TEST_F(EventsEditor, AnUpdateRefusedAsADuplicateKeepsTheEventBeingEdited) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    DoubleClickRow(editor, IDC_EVENT_LIST, 1);  // Robert Smith
    Type(editor, {"Ann", "Lee", "Birthday", 3, 7, "1970"});
    ClickAndWait(editor, IDC_SAVE_EVENT);

    EXPECT_TRUE(StatusSettlesOn(editor, "Duplicate record -- not entered")) << Status(editor);
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    EXPECT_EQ(Rows(editor), kThreeEventsByDate);
    EXPECT_EQ(ControlText(editor, IDC_SAVE_EVENT), "Update This Event") << "still editing";
    LeaveProgram(editor);
}

TEST_F(EventsEditor, UpdateAndDeleteWhileSortedByNameHitTheEventChosen) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ClickAndWait(editor, IDC_SORT_ORDER);
    ASSERT_EQ(Rows(editor), kThreeEventsByName);

    DoubleClickRow(editor, IDC_EVENT_LIST, 0);  // Zoe Adams
    ASSERT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "Zoe");
    TypeInto(editor, IDC_YEAR, "2000");
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Robert,Smith,Anniversary,6,1,-1\r\n"
                                     "Zoe,Adams,Birthday,11,2,2000\r\n");

    PickRow(editor, IDC_EVENT_LIST, 2);
    PressButton(editor, IDC_DELETE_EVENT);
    AnswerYesToDeleting(editor, "Robert Smith", "2 Events");
    EXPECT_EQ(EventsFileBytes(), kHeader +
                                     "Ann,Lee,Birthday,3,7,1970\r\n"
                                     "Zoe,Adams,Birthday,11,2,2000\r\n");
    LeaveProgram(editor);
}

// The editor ends only through "Done": Escape and the close box leave it
// open with the entry as typed.
TEST_F(EventsEditor, EscapeAndTheCloseBoxLeaveTheEditorOpen) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    Type(editor, kJaneDoe);
    const HWND firstName = GetDlgItem(editor, IDC_FIRST_NAME);
    PostMessageA(firstName, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Whatever those posted in turn has been dealt with once two later
    // presses of the sort button have.
    for (const char* sortText : {"Sort By Date", "Sort By Name"}) {
        PostMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_SORT_ORDER, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_SORT_ORDER)));
        ASSERT_TRUE(WaitUntil(
            [&] { return !IsWindow(editor) || ControlText(editor, IDC_SORT_ORDER) == sortText; }));
    }
    ASSERT_TRUE(IsWindow(editor));
    EXPECT_EQ(EditControlText(firstName), "Jane");
    EXPECT_EQ(EventsFileBytes(), kThreeEvents);
    LeaveProgram(editor, true);
}

// Typed key by key, as a user does: the fields take every length the events
// file keeps, not only what fits their boxes, and no more.
TEST_F(EventsEditor, LongNamesAndDescriptionsCanBeTyped) {
    const HWND editor = OpenEditor(kHeader, "0 Events");
    ASSERT_NE(editor, nullptr);
    ShowEntryArea(editor);
    const HWND description = GetDlgItem(editor, IDC_DESCRIPTION);
    const HWND fields[] = {GetDlgItem(editor, IDC_FIRST_NAME), GetDlgItem(editor, IDC_LAST_NAME),
                           FindWindowExA(description, nullptr, "Edit", nullptr)};
    const std::string longText(255, 'W');
    for (const HWND field : fields) {
        ASSERT_NE(field, nullptr);
        for (const char c : longText)
            SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
        SendMessageA(field, WM_CHAR, 'X', 1);
        EXPECT_EQ(EditControlText(field), longText) << "no more than an event keeps";
    }
    PickItem(editor, IDC_MONTH, 0);
    PickItem(editor, IDC_DAY, 0);
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_EQ(EventsFileBytes(),
              kHeader + longText + "," + longText + "," + longText + ",1,1,-1\r\n");
    LeaveProgram(editor);
}

// The list takes whole rows only, so its bottom edge lands where it may;
// the label under it must not paint over that edge, and the rows keep a
// margin from the left one, with the visual style and without.
TEST_F(EventsEditor, TheListKeepsItsBorderAndAMarginBeforeItsRows) {
    const HWND editor = OpenEditor(kThreeEvents, "3 Events");
    ASSERT_NE(editor, nullptr);
    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    const HWND label = FindWindowExA(editor, nullptr, "Static", "Double Click an Event to Edit");
    ASSERT_NE(label, nullptr);

    RECT listRect{};
    RECT labelRect{};
    ASSERT_TRUE(GetWindowRect(list, &listRect));
    ASSERT_TRUE(GetWindowRect(label, &labelRect));
    EXPECT_GE(labelRect.top, listRect.bottom) << "the label covers the list's bottom edge";
    RECT dialogArea{};
    GetClientRect(editor, &dialogArea);
    MapWindowPoints(editor, nullptr, reinterpret_cast<POINT*>(&dialogArea), 2);
    EXPECT_LE(labelRect.bottom, dialogArea.bottom) << "the label is cut off";

    // The frame on the left is wider than the border above by the margin.
    POINT clientOrigin{0, 0};
    ASSERT_TRUE(ClientToScreen(list, &clientOrigin));
    const int borderAbove = clientOrigin.y - listRect.top;
    const int leftOfText = clientOrigin.x - listRect.left;
    EXPECT_GE(leftOfText, borderAbove + 2);
    EXPECT_EQ(ListBoxLines(list), kThreeEventsByDate);

    LeaveProgram(editor);
}

// What the list shows: its rows, the selected one, the first in view.
struct ListView {
    std::vector<std::string> Rows;
    int Selected = -1;
    int Top = 0;
    int Visible = 0;  // rows the list has room for
};

ListView ViewOf(HWND editor) {
    // Answered once the editor has finished what it was doing.
    SendMessageA(editor, WM_NULL, 0, 0);
    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    ListView view;
    view.Rows = ListBoxLines(list);
    view.Selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    view.Top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    RECT inside{};
    GetClientRect(list, &inside);
    const auto rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    view.Visible = rowHeight > 0 ? inside.bottom / rowHeight : 0;
    return view;
}

// Forty events on different days from February to November, and Ann Lee's
// birthday on a day she will share with her anniversary.
std::string FortyEvents() {
    std::string file = kHeader;
    for (int i = 0; i < 40; ++i) {
        const std::string name = (i < 10 ? "P0" : "P") + std::to_string(i);
        file += name + ",Family,Birthday," + std::to_string(2 + i / 4) + "," +
                std::to_string(1 + (i % 4) * 7) + ",1970\r\n";
    }
    return file + "Ann,Lee,Birthday,6,15,1980\r\n";
}

// A change of one event changes one row: the list then holds what a whole
// refill (the editor's own refill message) shows, with the changed event
// selected where it says so and in view, and the rows in view kept there
// when the change is below them.
TEST_F(EventsEditor, EachChangeShowsWhatAWholeRefillShows) {
    const HWND editor = OpenEditor(FortyEvents(), "41 Events");
    ASSERT_NE(editor, nullptr);
    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    const UINT refill = RegisterWindowMessageA("bdayquillon_forcederesort");
    ASSERT_NE(refill, 0u);
    const auto scrollTo = [&](int top) { SendMessageA(list, LB_SETTOPINDEX, top, 0); };
    // The rows the editor shows after a change against a refill of them;
    // the refill leaves the list unselected and at its top.
    const auto expectSameAsRefill = [&](const ListView& changed, const char* step) {
        SendMessageA(editor, refill, 0, 0);
        EXPECT_EQ(changed.Rows, ViewOf(editor).Rows) << step;
    };
    const auto expectInView = [](const ListView& view, const char* step) {
        EXPECT_GE(view.Selected, view.Top) << step;
        EXPECT_LT(view.Selected, view.Top + view.Visible) << step;
    };
    const auto rowOf = [](const ListView& view, const std::string& start) {
        for (std::size_t i = 0; i < view.Rows.size(); ++i) {
            if (view.Rows[i].starts_with(start)) return static_cast<int>(i);
        }
        return -1;
    };
    ShowEntryArea(editor);
    ASSERT_GT(ViewOf(editor).Visible, 3);

    struct AddCase {
        const char* Step;
        TypedEvent Entry;
        std::string RowStart;
        int Row;  // where it belongs in the date order
        int Count;
    };
    const AddCase adds[] = {
        {"first place", {"Ada", "First", "Birthday", 1, 1, ""}, "Ada\tFirst", 0, 42},
        {"last place", {"Zed", "Last", "Birthday", 12, 31, ""}, "Zed\tLast", 42, 43},
        // The same person on the same day: the description decides.
        {"sorts beside an equal date",
         {"Ann", "Lee", "Anniversary", 6, 15, "1980"},
         "Ann\tLee\tAnniversary",
         20,
         44},
    };
    for (const AddCase& add : adds) {
        scrollTo(20);
        Type(editor, add.Entry);
        ClickAndWait(editor, IDC_SAVE_EVENT);
        const ListView view = ViewOf(editor);
        EXPECT_EQ(WindowText(editor), std::to_string(add.Count) + " Events") << add.Step;
        EXPECT_EQ(rowOf(view, add.RowStart), add.Row) << add.Step;
        EXPECT_EQ(view.Selected, add.Row) << add.Step;
        expectInView(view, add.Step);
        expectSameAsRefill(view, add.Step);
    }

    // An update moves its row to its new place; nothing stays selected.
    scrollTo(10);
    DoubleClickRow(editor, IDC_EVENT_LIST, 12);
    ASSERT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "P11");
    PickItem(editor, IDC_MONTH, 10);  // November
    PickItem(editor, IDC_DAY, 29);
    ClickAndWait(editor, IDC_SAVE_EVENT);
    ListView view = ViewOf(editor);
    EXPECT_EQ(view.Selected, -1);
    EXPECT_EQ(view.Top, 10) << "the rows in view stay";
    EXPECT_EQ(rowOf(view, "P11\tFamily\tBirthday\tNovember\t30,"), 42);
    expectSameAsRefill(view, "update");

    // Deleting the first and the last row: the row in its place, or the new
    // last, is selected.
    struct DeleteCase {
        const char* Step;
        int Row;
        std::string Name;
        int Count;
        int SelectedAfter;
    };
    const DeleteCase deletes[] = {
        {"delete first", 0, "Ada First", 43, 0},
        {"delete last", 42, "Zed Last", 42, 41},
        {"delete in view", 25, "", 41, 25},
    };
    for (const DeleteCase& remove : deletes) {
        scrollTo(20);
        PickRow(editor, IDC_EVENT_LIST, remove.Row);
        const ListView before = ViewOf(editor);
        const std::string& row = before.Rows[static_cast<std::size_t>(remove.Row)];
        const std::size_t firstTab = row.find('\t');
        const std::string name =
            row.substr(0, firstTab) + " " +
            row.substr(firstTab + 1, row.find('\t', firstTab + 1) - firstTab - 1);
        if (!remove.Name.empty()) {
            ASSERT_EQ(name, remove.Name) << remove.Step;
        }
        PressButton(editor, IDC_DELETE_EVENT);
        AnswerYesToDeleting(editor, name, std::to_string(remove.Count) + " Events");
        const ListView after = ViewOf(editor);
        EXPECT_EQ(after.Selected, remove.SelectedAfter) << remove.Step;
        expectInView(after, remove.Step);
        std::vector<std::string> expected = before.Rows;
        expected.erase(expected.begin() + remove.Row);
        EXPECT_EQ(after.Rows, expected) << remove.Step;
        if (remove.Row >= before.Top && remove.Row < before.Top + before.Visible) {
            // A list whose end was in view closes up from above instead.
            const int lastTop = std::max(0, remove.Count - before.Visible);
            EXPECT_EQ(after.Top, std::min(before.Top, lastTop))
                << remove.Step << ": the rows in view stay";
        }
        expectSameAsRefill(after, remove.Step);
    }

    // After the changes, the other order holds the same event selected.
    PickRow(editor, IDC_EVENT_LIST, 20);
    const std::string chosen = ViewOf(editor).Rows[20];
    ClickAndWait(editor, IDC_SORT_ORDER);
    view = ViewOf(editor);
    ASSERT_GE(view.Selected, 0);
    EXPECT_EQ(view.Rows[static_cast<std::size_t>(view.Selected)], chosen);
    expectInView(view, "sort switch");
    expectSameAsRefill(view, "sort switch");

    // A fresh opening, in the order chosen, lists the same rows.
    const std::vector<std::string> lastRows = ViewOf(editor).Rows;
    LeaveProgram(editor);
    const HWND reopened = OpenEditorAgain("41 Events");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ViewOf(reopened).Rows, lastRows);
    LeaveProgram(reopened);
}

// The name order, an edit begun in one order and saved in the other, and
// changes that fail: each leaves the list as a whole refill shows it, and a
// change the file did not take leaves every row as it was.
TEST_F(EventsEditor, ChangesInTheNameOrderAndFailedChangesShowWhatAWholeRefillShows) {
    const HWND editor = OpenEditor(FortyEvents(), "41 Events");
    ASSERT_NE(editor, nullptr);
    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    const UINT refill = RegisterWindowMessageA("bdayquillon_forcederesort");
    ASSERT_NE(refill, 0u);
    const auto refilledRows = [&] {
        SendMessageA(editor, refill, 0, 0);
        return ViewOf(editor).Rows;
    };
    ShowEntryArea(editor);

    // Begun in the date order (the sixth row is P05's, 8 March), saved in
    // the name order under a last name that sorts first.
    DoubleClickRow(editor, IDC_EVENT_LIST, 5);
    ASSERT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "P05");
    ClickAndWait(editor, IDC_SORT_ORDER);
    TypeInto(editor, IDC_LAST_NAME, "Aaron");
    ClickAndWait(editor, IDC_SAVE_EVENT);
    ListView view = ViewOf(editor);
    EXPECT_EQ(WindowText(editor), "41 Events");
    ASSERT_EQ(view.Rows.size(), 41u);
    EXPECT_EQ(view.Rows[0], "P05\tAaron\tBirthday\tMarch\t8,\t1970");
    EXPECT_EQ(std::count_if(view.Rows.begin(), view.Rows.end(),
                            [](const std::string& row) { return row.starts_with("P05\t"); }),
              1)
        << "the old row went";
    EXPECT_EQ(view.Rows, refilledRows()) << "update across orders";

    // An update into an event already held (P01's: 8 February 1970).
    const std::vector<std::string> rows = ViewOf(editor).Rows;
    DoubleClickRow(editor, IDC_EVENT_LIST, 1);
    ASSERT_EQ(EditControlText(GetDlgItem(editor, IDC_FIRST_NAME)), "P00");
    TypeInto(editor, IDC_FIRST_NAME, "P01");
    PickItem(editor, IDC_DAY, 7);
    ClickAndWait(editor, IDC_SAVE_EVENT);
    EXPECT_TRUE(StatusSettlesOn(editor, "Duplicate record -- not entered")) << Status(editor);
    EXPECT_EQ(ViewOf(editor).Rows, rows) << "a duplicate update";
    ClickAndWait(editor, IDC_CANCEL_EDIT);

    // A delete the file refuses: a folder stands where the new file goes.
    const std::string inTheWay = TemporaryPathFor(folder_.EventsFile());
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(inTheWay).c_str(), nullptr));
    PickRow(editor, IDC_EVENT_LIST, 3);
    PressButton(editor, IDC_DELETE_EVENT);
    const HWND question = WaitForMessageBox(desk_->ProcessId(), "Wait");
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDYES);
    const HWND box = WaitForMessageBox(desk_->ProcessId(), kWarningCaption);
    ASSERT_NE(box, nullptr) << "the failure is not explained";
    AnswerMessageBox(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_EQ(WindowText(editor), "41 Events");
    EXPECT_EQ(ViewOf(editor).Rows, rows) << "a delete not written";
    EXPECT_EQ(refilledRows(), rows) << "a delete not written";
    ASSERT_TRUE(RemoveDirectoryW(WideFromUtf8(inTheWay).c_str()));

    // The last row deleted with the list scrolled to its end.
    SendMessageA(list, LB_SETTOPINDEX, 40, 0);
    PickRow(editor, IDC_EVENT_LIST, 40);
    ASSERT_TRUE(ViewOf(editor).Rows[40].starts_with("Ann\tLee\t"));
    PressButton(editor, IDC_DELETE_EVENT);
    AnswerYesToDeleting(editor, "Ann Lee", "40 Events");
    view = ViewOf(editor);
    EXPECT_EQ(view.Selected, 39);
    std::vector<std::string> expected = rows;
    expected.pop_back();
    EXPECT_EQ(view.Rows, expected);
    EXPECT_EQ(refilledRows(), expected) << "the last row deleted";
    LeaveProgram(editor);
}

// Texts from one character to far wider than their column, of wide and
// narrow letters: a row shows a text whole exactly when it fits its column,
// as measured in the list's own device context, and else cut short with
// "...", whichever texts the editor chose not to measure.
TEST_F(EventsEditor, EachTextIsShownWholeExactlyWhenItFitsItsColumn) {
    std::string file = kHeader;
    std::vector<std::string> texts;  // by the number that is the last name
    for (const char letter : std::string("WmMail1")) {
        for (std::size_t length = 1; length <= 40; ++length) {
            const std::string text(length, letter);
            file += text + "," + std::to_string(texts.size()) + "," + text + ",5,1,1990\r\n";
            texts.push_back(text);
        }
    }
    const HWND editor = OpenEditor(file, std::to_string(texts.size()) + " Events");
    ASSERT_NE(editor, nullptr);
    const HWND list = GetDlgItem(editor, IDC_EVENT_LIST);
    const HDC dc = GetDC(list);
    ASSERT_NE(dc, nullptr);
    const auto width = [dc](const std::string& text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size));
        return static_cast<int>(size.cx);
    };
    const auto expectShown = [&](const std::string& shown, const std::string& whole, int column) {
        if (width(whole) <= column) {
            EXPECT_EQ(shown, whole) << "fits " << column;
            return;
        }
        ASSERT_GT(shown.size(), 3u) << whole;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << whole;
        EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
        EXPECT_LE(width(shown), column) << shown;
    };
    const std::vector<std::string> rows = Rows(editor);
    ASSERT_EQ(rows.size(), texts.size());
    for (const std::string& row : rows) {
        const std::size_t first = row.find('\t');
        const std::size_t second = row.find('\t', first + 1);
        const std::size_t third = row.find('\t', second + 1);
        const std::string& whole = texts.at(std::stoul(row.substr(first + 1, second - first - 1)));
        expectShown(row.substr(0, first), whole, kNameColumnWidth);
        expectShown(row.substr(second + 1, third - second - 1), whole, kDescriptionColumnWidth);
    }
    ReleaseDC(list, dc);
    LeaveProgram(editor);
}

}  // namespace
