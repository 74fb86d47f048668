// The main program started with hostile values in the settings key: the wrong
// type, the wrong size, text far longer than any buffer, text without its
// NUL, and 0xFFFFFFFF where a count, an hour or a flag belongs. Whatever it
// finds, it must reach its main menu (or end with a message), show sane values
// in the options dialog and the events editor, and end when the user leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desk_fixtures.h"
#include "desktop.h"
#include "field_input.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "stand_in_notifier.h"

namespace {

constexpr char kWelcomeCaption[] = "Welcome To Birthday 'Quillon";
constexpr char kOptionsCaption[] = "Notification Options";

// The main menu's buttons.
constexpr int kViewEventsButton = 101;
constexpr int kOptionsButton = 102;
// The events editor's.
constexpr int kSortButton = 203;
constexpr int kEditorDone = 204;
constexpr int kDescription = 312;
// The options dialog's.
constexpr int kDaysField = 405;
constexpr int kOnlyBetweenBox = 406;
constexpr int kHoursField = 408;
constexpr int kStopHourField = 409;
constexpr int kStartHourField = 410;
constexpr int kOnTopBox = 415;
constexpr int kHourBox = 419;
constexpr int kOnceADayRadio = 422;
constexpr int kTrayIconBox = 424;

struct StoredValue {
    const char* Name;
    DWORD Type;
    std::string Bytes;
};

std::string Dword(std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}
std::string Text(const std::string& text) { return text + '\0'; }

const std::string kHugeText(100000, 'x');

// What the options dialog shows: the four fields' texts, the hour box's
// choice and the boxes. The defaults unless a row says otherwise.
struct ShownOptions {
    std::string Days = "7";
    std::string Hours = "2";
    std::string StartHour = "8";
    std::string StopHour = "8";
    int Hour = 12;
    bool OnlyBetween = false;
    bool OnceADay = false;
    bool OnTop = true;
    bool TrayIcon = true;
};

ShownOptions Defaults() { return {}; }

struct Case {
    const char* Story;
    std::vector<StoredValue> Values;
    ShownOptions Options = Defaults();
    // The events editor: its caption (how many events were loaded), its sort
    // button and its description list.
    std::string EditorCaption = "2 Events";
    std::string SortButton = "Sort By Name";
    std::vector<std::string> Descriptions = {};
    bool Welcome = false;                     // "Version" unusable: a first run
    std::optional<std::string> Warning = {};  // the start of a warning answered first
    std::optional<std::string> Ending = {};   // the start of the message it ends with
    bool NotifierStarts = true;
};

std::vector<Case> HostileCases() {
    using namespace setting;
    std::vector<Case> cases;
    {
        Case c{"version longer than its buffer: a first run",
               {{kVersionName, REG_SZ, Text(kHugeText)}}};
        c.Welcome = true;
        cases.push_back(c);
    }
    cases.push_back(
        {"version as a number without NUL", {{kVersionName, REG_DWORD, Dword(0xFFFFFFFF)}}});
    cases.push_back({"events file name longer than any path: events.csv",
                     {{kEventsFilenameName, REG_SZ, Text(kHugeText)}}});
    cases.push_back({"events file name without its NUL: events.csv",
                     {{kEventsFilenameName, REG_BINARY, "events.csv"}}});
    cases.push_back(
        {"events file name empty: events.csv", {{kEventsFilenameName, REG_SZ, Text("")}}});
    // Opening a serial port waits for its line: never read as the events file.
    cases.push_back({"events file name a serial port: events.csv",
                     {{kEventsFilenameName, REG_SZ, Text("COM1")}}});
    cases.push_back({"events file name the console: events.csv",
                     {{kEventsFilenameName, REG_SZ, Text("con.csv")}}});
    {
        Case c{"events file name as a number: a file that is not there",
               {{kEventsFilenameName, REG_DWORD, Dword(0xFFFFFFFF)}}};
        c.Warning = "Database missing!\r\nCould not find the events file (";
        c.EditorCaption = "0 Events";
        cases.push_back(c);
    }
    {
        Case c{"events file name naming the program folder itself",
               {{kEventsFilenameName, REG_SZ, Text(".")}}};
        c.Ending = "Could not read the events file\r\n";
        c.NotifierStarts = false;
        cases.push_back(c);
    }
    {
        Case c{"descriptions: one of 100,000 characters, sort flag 0xFFFFFFFF",
               {{kEventDescriptionsName, REG_SZ, Text(kHugeText)},
                {kSortByName.Name, REG_DWORD, Dword(0xFFFFFFFF)}}};
        c.Descriptions = {kHugeText};
        cases.push_back(c);
    }
    {
        Case c{"descriptions without NUL, sort flag as a huge string",
               {{kEventDescriptionsName, REG_BINARY, ",,Birthday,,Party,"},
                {kSortByName.Name, REG_SZ, Text(kHugeText)}}};
        c.Descriptions = {"Birthday", "Party"};
        cases.push_back(c);
    }
    {
        Case c{"descriptions as a number, sort by name as a 4-byte string",
               {{kEventDescriptionsName, REG_DWORD, Dword(0x00414141)},
                {kSortByName.Name, REG_SZ, std::string("\1\0\0\0", 4)}}};
        c.Descriptions = {"AAA"};
        c.SortButton = "Sort By Date";
        cases.push_back(c);
    }
    {
        Case c{"descriptions: 100,000 commas",
               {{kEventDescriptionsName, REG_SZ, Text(std::string(100000, ','))}}};
        cases.push_back(c);
    }
    {
        Case c{"every option 0xFFFFFFFF, once a day",
               {{kDaysInAdvance.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kHoursBetwixt.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kStartHour.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kStopHour.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kGo24Hrs.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kNotifyOnTop.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kShowTrayIcon.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kOnceADay.Name, REG_DWORD, Dword(1)},
                {kOnceADayHour.Name, REG_DWORD, Dword(0xFFFFFFFF)},
                {kRunNotifier.Name, REG_DWORD, Dword(0xFFFFFFFF)}}};
        // Shown as stored, so that opening the dialog alone changes nothing;
        // OK refuses them until they are mended.
        c.Options = {"-1", "-1", "-1", "-13", 12, true, true, true, true};
        cases.push_back(c);
    }
    {
        Case c{"every option as eight bytes or a huge string: the defaults",
               {{kDaysInAdvance.Name, REG_QWORD, Dword(30) + Dword(0)},
                {kHoursBetwixt.Name, REG_SZ, Text(kHugeText)},
                {kStartHour.Name, REG_BINARY, std::string(5, '\0')},
                {kStopHour.Name, REG_SZ, Text("23")},
                {kGo24Hrs.Name, REG_QWORD, Dword(0) + Dword(0)},
                {kNotifyOnTop.Name, REG_SZ, Text(kHugeText)},
                {kShowTrayIcon.Name, REG_BINARY, std::string(8, '\0')},
                {kOnceADay.Name, REG_SZ, Text(kHugeText)},
                {kOnceADayHour.Name, REG_QWORD, Dword(3) + Dword(0)},
                {kRunNotifier.Name, REG_QWORD, Dword(0) + Dword(0)}}};
        // "23" and its NUL are three bytes: the number 0x003332.
        c.Options.StopHour = std::to_string(0x3332 - 12);
        cases.push_back(c);
    }
    {
        Case c{"notifier switched off as a 1-byte value",
               {{kRunNotifier.Name, REG_BINARY, std::string(1, '\0')}}};
        c.NotifierStarts = false;
        cases.push_back(c);
    }
    return cases;
}

std::string FieldText(HWND dialog, int id) { return EditControlText(GetDlgItem(dialog, id)); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void ExpectOptionsShown(HWND options, const ShownOptions& expected) {
    EXPECT_EQ(FieldText(options, kDaysField), expected.Days);
    EXPECT_EQ(FieldText(options, kHoursField), expected.Hours);
    EXPECT_EQ(FieldText(options, kStartHourField), expected.StartHour);
    EXPECT_EQ(FieldText(options, kStopHourField), expected.StopHour);
    EXPECT_EQ(ChosenItem(options, kHourBox), expected.Hour);
    EXPECT_EQ(Checked(options, kOnlyBetweenBox), expected.OnlyBetween);
    EXPECT_EQ(Checked(options, kOnceADayRadio), expected.OnceADay);
    EXPECT_EQ(Checked(options, kOnTopBox), expected.OnTop);
    EXPECT_EQ(Checked(options, kTrayIconBox), expected.TrayIcon);
}

int StartsNoted(const ProgramFolder& folder) {
    std::ifstream starts(folder.File(kStandInStartsFile));
    int count = 0;
    for (std::string line; std::getline(starts, line);)
        ++count;
    return count;
}

class DeskSettings : public ::testing::Test {
protected:
    void SetUp() override { ResetToFreshInstallation(); }
    void TearDown() override { DeleteUserKey(kSettingsKeyPath); }
};

TEST_F(DeskSettings, HostileValuesGiveTheDefaultsOrAClearMessageAndNeverStopIt) {
    for (const Case& c : HostileCases()) {
        SCOPED_TRACE(c.Story);
        DeleteUserKey(kSettingsKeyPath);
        if (!c.Welcome) {
            StoreRawValue(kSettingsKeyPath, setting::kVersionName, REG_SZ, Text("1.0"));
        }
        for (const StoredValue& value : c.Values) {
            StoreRawValue(kSettingsKeyPath, value.Name, value.Type, value.Bytes);
        }
        const ProgramFolder folder;
        ASSERT_TRUE(CopyFileA(QUILLON_HERALD_STAND_IN, folder.Notifier().c_str(), FALSE));
        folder.WriteEventsFile(kTwoEvents);

        RunningProgram desk(folder.Desk());
        const DWORD id = desk.ProcessId();
        if (c.Welcome) {
            const HWND welcome = WaitForShownDialog(id, kWelcomeCaption);
            ASSERT_NE(welcome, nullptr) << "no welcome";
            PressButton(welcome, IDOK);
        }
        if (c.Warning || c.Ending) {
            const HWND box = WaitForMessageBox(id, c.Warning ? kWarningCaption : kEndingCaption);
            ASSERT_NE(box, nullptr) << "no message";
            const std::string& start = c.Warning ? *c.Warning : *c.Ending;
            EXPECT_EQ(MessageBoxText(box).substr(0, start.size()), start);
            AnswerMessageBox(box, IDOK);
        }
        if (c.Ending) {
            EXPECT_EQ(desk.WaitForExit(10s), 0ul);
            EXPECT_EQ(ReadBytes(folder.EventsFile()), kTwoEvents);
            EXPECT_EQ(StartsNoted(folder), 0);
            continue;
        }

        const HWND menu = WaitForShownDialog(id, kMainMenuCaption);
        ASSERT_NE(menu, nullptr) << "no main menu";

        PressButton(menu, kOptionsButton);
        const HWND options = WaitForShownDialog(id, kOptionsCaption);
        ASSERT_NE(options, nullptr) << "no options dialog";
        ExpectOptionsShown(options, c.Options);
        PressButton(options, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

        PressButton(menu, kViewEventsButton);
        const HWND editor = WaitForShownDialog(id, c.EditorCaption);
        ASSERT_NE(editor, nullptr) << "no events editor " << c.EditorCaption;
        EXPECT_EQ(ControlText(editor, kSortButton), c.SortButton);
        EXPECT_EQ(ComboItems(editor, kDescription), c.Descriptions);
        PressButton(editor, kEditorDone);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));

        PressButton(menu, IDCANCEL);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul) << "it did not end";
        EXPECT_EQ(ReadBytes(folder.EventsFile()), kTwoEvents);
        // The welcome starts the notifier too; the way out then finds it running.
        EXPECT_EQ(StartsNoted(folder), c.NotifierStarts || c.Welcome ? 1 : 0);
    }
}

}  // namespace
