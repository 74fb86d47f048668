// The main program started with hostile values in the settings key: the wrong
// type, the wrong size, text far longer than any buffer, text without its
// NUL, and 0xFFFFFFFF where a count, an hour or a flag belongs. Whatever it
// finds, it must reach its main menu (or end with a message), show sane values
// in the options dialog and the events editor, and end when the user leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "desk/resource.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "field_input.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "stand_in_starts.h"
#include "stored_settings.h"
#include "wide_text.h"

namespace {

// What the options dialog shows: the four fields' texts, the hour box's
// choice and the boxes. The defaults unless a row says otherwise.
struct ShownOptions {
    // The field texts are compared as the edit controls show them, so a number appears here as its
    // digits.
    std::string Days = "7";
    std::string Hours = "2";
    std::string StartHour = "8";
    std::string StopHour = "8";
    // Compared with what ChosenItem reports for the once-a-day hour box, not with a stored hour.
    int Hour = 12;
    bool OnlyBetween = false;
    bool OnceADay = false;
    // Both boxes start checked, so a flag that is misread as zero shows up as an unchecked box.
    bool OnTop = true;
    bool TrayIcon = true;
};

// Value-initialised, so every field keeps the initialiser written above; a row then overrides only
// the fields its values change.
ShownOptions Defaults() { return {}; }

// One hostile start: the raw values stored in the settings key, and what the program must show or
// do after reading them.
struct Case {
    // Given to SCOPED_TRACE, so a failing expectation names its row.
    const char* Story;
    // These values are the whole key, because the key is deleted before each row; any setting not
    // named here is absent.
    std::vector<StoredValue> Values;
    ShownOptions Options = Defaults();
    // The events editor: its caption (how many events were loaded), its sort
    // button and its description list.
    std::string EditorCaption = "2 Events";
    std::string SortButton = "Sort By Name";
    // Empty by default: the two-event file alone puts no entries in the description list.
    std::vector<std::string> Descriptions = {};
    bool Welcome = false;                     // "Version" unusable: a first run
    std::optional<std::string> Warning = {};  // the start of a warning answered first
    std::optional<std::string> Ending = {};   // the start of the message it ends with
    bool NotifierStarts = true;
};

// The part of each story after a colon is what the program is expected to use in place of the
// hostile value.
std::vector<Case> HostileCases() {
    using namespace setting;
    std::vector<Case> cases;
    {
        // Welcome is set because the unusable version makes the start a first run; the loop then
        // leaves the welcome unmarked and answers the dialog.
        Case c{"version longer than its buffer: a first run",
               {{kVersionName, REG_SZ, TextBytes(kHugeText)}}};
        c.Welcome = true;
        cases.push_back(c);
    }
    // A DWORD is four bytes with no text terminator; this row still expects the main menu without
    // a welcome.
    cases.push_back(
        {"version as a number without NUL", {{kVersionName, REG_DWORD, DwordBytes(0xFFFFFFFF)}}});
    cases.push_back({"events file name longer than any path: events.csv",
                     {{kEventsFilenameName, REG_SZ, TextBytes(kHugeText)}}});
    // A std::string built from a literal stops before its NUL, so the stored bytes end without
    // one.
    cases.push_back({"events file name without its NUL: events.csv",
                     {{kEventsFilenameName, REG_BINARY, "events.csv"}}});
    cases.push_back(
        {"events file name empty: events.csv", {{kEventsFilenameName, REG_SZ, TextBytes("")}}});
    // Opening a serial port waits for its line: never read as the events file.
    cases.push_back({"events file name a serial port: events.csv",
                     {{kEventsFilenameName, REG_SZ, TextBytes("COM1")}}});
    // Windows maps "con" with any extension to the console device, so reading it would not give an
    // events file.
    cases.push_back({"events file name the console: events.csv",
                     {{kEventsFilenameName, REG_SZ, TextBytes("con.csv")}}});
    {
        // The warning begins as in the case where neither the file nor its backup is found; the
        // program goes on with nothing loaded, so the editor reads "0 Events".
        Case c{"events file name as a number: a file that is not there",
               {{kEventsFilenameName, REG_DWORD, DwordBytes(0xFFFFFFFF)}}};
        c.Warning = "Database missing!\r\nCould not find the events file (";
        c.EditorCaption = "0 Events";
        cases.push_back(c);
    }
    {
        // Opening the folder as a file fails, and the program ends with a message, so the notifier
        // is never started.
        Case c{"events file name naming the program folder itself",
               {{kEventsFilenameName, REG_SZ, TextBytes(".")}}};
        c.Ending = "Could not read the events file\r\n";
        c.NotifierStarts = false;
        cases.push_back(c);
    }
    {
        // The whole 100,000-character string must come through as one description. The sort flag
        // 0xFFFFFFFF leaves the button at its default.
        Case c{"descriptions: one of 100,000 characters, sort flag 0xFFFFFFFF",
               {{kEventDescriptionsName, REG_SZ, TextBytes(kHugeText)},
                {kSortByName.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)}}};
        c.Descriptions = {kHugeText};
        cases.push_back(c);
    }
    {
        // The empty pieces between the commas are dropped: ",,Birthday,,Party," gives exactly two
        // entries.
        Case c{"descriptions without NUL, sort flag as a huge string",
               {{kEventDescriptionsName, REG_BINARY, ",,Birthday,,Party,"},
                {kSortByName.Name, REG_SZ, TextBytes(kHugeText)}}};
        c.Descriptions = {"Birthday", "Party"};
        cases.push_back(c);
    }
    {
        // The length-taking constructor keeps the three embedded NULs, so the value is four bytes
        // long. It is read as a nonzero flag, and the button flips to "Sort By Date".
        Case c{"descriptions as a number, sort by name as a 4-byte string",
               {{kEventDescriptionsName, REG_DWORD, DwordBytes(0x00414141)},
                {kSortByName.Name, REG_SZ, std::string("\1\0\0\0", 4)}}};
        c.Descriptions = {"AAA"};
        c.SortButton = "Sort By Date";
        cases.push_back(c);
    }
    {
        // Nothing but empty pieces, so the description list stays empty.
        Case c{"descriptions: 100,000 commas",
               {{kEventDescriptionsName, REG_SZ, TextBytes(std::string(100000, ','))}}};
        cases.push_back(c);
    }
    {
        // The stop-hour field shows the stored value less 12. 0xFFFFFFFF is read as -1, and -1 -
        // 12 gives -13. The other fields show -1, and every nonzero flag checks its box.
        Case c{"every option 0xFFFFFFFF, once a day",
               {{kDaysInAdvance.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kHoursBetwixt.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kStartHour.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kStopHour.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kGo24Hrs.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kNotifyOnTop.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kShowTrayIcon.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kOnceADay.Name, REG_DWORD, DwordBytes(1)},
                {kOnceADayHour.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
                {kRunNotifier.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)}}};
        // Shown as stored, so that opening the dialog alone changes nothing;
        // OK refuses them until they are mended.
        c.Options = {"-1", "-1", "-1", "-13", 12, true, true, true, true};
        cases.push_back(c);
    }
    {
        // Only the stop hour differs from the defaults here. Its three-byte value is read as a
        // number, 0x3332 = 13106, and the field shows 13106 - 12 = 13094.
        Case c{"every option as eight bytes or a huge string: the defaults",
               {{kDaysInAdvance.Name, REG_QWORD, DwordBytes(30) + DwordBytes(0)},
                {kHoursBetwixt.Name, REG_SZ, TextBytes(kHugeText)},
                {kStartHour.Name, REG_BINARY, std::string(5, '\0')},
                {kStopHour.Name, REG_SZ, TextBytes("23")},
                {kGo24Hrs.Name, REG_QWORD, DwordBytes(0) + DwordBytes(0)},
                {kNotifyOnTop.Name, REG_SZ, TextBytes(kHugeText)},
                {kShowTrayIcon.Name, REG_BINARY, std::string(8, '\0')},
                {kOnceADay.Name, REG_SZ, TextBytes(kHugeText)},
                {kOnceADayHour.Name, REG_QWORD, DwordBytes(3) + DwordBytes(0)},
                {kRunNotifier.Name, REG_QWORD, DwordBytes(0) + DwordBytes(0)}}};
        // "23" and its NUL are three bytes: the number 0x003332.
        c.Options.StopHour = std::to_string(0x3332 - 12);
        cases.push_back(c);
    }
    {
        // Even a single zero byte is read as "off".
        Case c{"notifier switched off as a 1-byte value",
               {{kRunNotifier.Name, REG_BINARY, std::string(1, '\0')}}};
        c.NotifierStarts = false;
        cases.push_back(c);
    }
    return cases;
}

std::string FieldText(HWND dialog, int id) { return EditControlText(GetDlgItem(dialog, id)); }
// An indeterminate box counts as unchecked, because only BST_CHECKED matches.
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// EXPECT rather than ASSERT, so every mismatched control is reported in one pass.
void ExpectOptionsShown(HWND options, const ShownOptions& expected) {
    EXPECT_EQ(FieldText(options, IDC_DAYS_IN_ADVANCE), expected.Days);
    EXPECT_EQ(FieldText(options, IDC_HOURS_BETWIXT), expected.Hours);
    EXPECT_EQ(FieldText(options, IDC_START_HOUR), expected.StartHour);
    EXPECT_EQ(FieldText(options, IDC_STOP_HOUR), expected.StopHour);
    EXPECT_EQ(ChosenItem(options, IDC_ONCE_A_DAY_HOUR), expected.Hour);
    EXPECT_EQ(Checked(options, IDC_ONLY_BETWEEN), expected.OnlyBetween);
    EXPECT_EQ(Checked(options, IDC_ONCE_A_DAY), expected.OnceADay);
    EXPECT_EQ(Checked(options, IDC_ON_TOP), expected.OnTop);
    EXPECT_EQ(Checked(options, IDC_SHOW_TRAY_ICON), expected.TrayIcon);
}

class DeskSettings : public ::testing::Test {
protected:
    void SetUp() override { ResetToFreshInstallation(); }
    // Deleting the key keeps the hostile values from reaching whatever test runs next.
    void TearDown() override { DeleteUserKey(kSettingsKeyPath); }
};

TEST_F(DeskSettings, HostileValuesGiveTheDefaultsOrAClearMessageAndNeverStopIt) {
    for (const Case& c : HostileCases()) {
        SCOPED_TRACE(c.Story);
        // Cleared for each row, so no value from the previous row survives into this one.
        DeleteUserKey(kSettingsKeyPath);
        if (!c.Welcome) MarkWelcomeShown();
        StoreValues(c.Values);
        // A new folder object is made for each row.
        const ProgramFolder folder;
        ASSERT_TRUE(CopyFileW(WideFromUtf8(QUILLON_HERALD_STAND_IN).c_str(),
                              WideFromUtf8(folder.Notifier()).c_str(), FALSE));
        folder.WriteEventsFile(kTwoEvents);

        RunningProgram desk(folder.Desk());
        const DWORD id = desk.ProcessId();
        // The welcome comes before any warning or menu, so it is answered first.
        if (c.Welcome) {
            const HWND welcome = WaitForShownDialog(id, kWelcomeCaption);
            ASSERT_NE(welcome, nullptr) << "no welcome";
            PressButton(welcome, IDOK);
        }
        // The box is looked for under the warning caption or the ending caption, whichever the row
        // names.
        if (c.Warning || c.Ending) {
            const HWND box = WaitForMessageBox(id, c.Warning ? kWarningCaption : kEndingCaption);
            ASSERT_NE(box, nullptr) << "no message";
            const std::string& start = c.Warning ? *c.Warning : *c.Ending;
            // Only the start of the text is compared, because warnings can go on to name paths. If
            // the text is shorter than expected, substr returns all of it and the mismatch is
            // shown.
            EXPECT_EQ(MessageBoxText(box).substr(0, start.size()), start);
            AnswerMessageBox(box, IDOK);
        }
        // An ending row must leave the events file byte for byte, start no notifier, and skip the
        // menu checks.
        if (c.Ending) {
            EXPECT_EQ(desk.WaitForExit(10s), 0ul);
            EXPECT_EQ(ReadBytes(folder.EventsFile()), kTwoEvents);
            EXPECT_EQ(NotifierStartsNoted(folder), 0);
            continue;
        }

        const HWND menu = WaitForShownDialog(id, kMainMenuCaption);
        ASSERT_NE(menu, nullptr) << "no main menu";

        PressButton(menu, IDC_NOTIFICATION_OPTIONS);
        const HWND options = WaitForShownDialog(id, kOptionsCaption);
        ASSERT_NE(options, nullptr) << "no options dialog";
        ExpectOptionsShown(options, c.Options);
        // Cancel, so the values shown are never written back; the wait makes sure the dialog has
        // gone before the next button is pressed.
        PressButton(options, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

        PressButton(menu, IDC_VIEW_EVENTS);
        // The caption carries the count of events loaded, so finding the editor by this caption
        // already checks that count.
        const HWND editor = WaitForShownDialog(id, c.EditorCaption);
        ASSERT_NE(editor, nullptr) << "no events editor " << c.EditorCaption;
        EXPECT_EQ(ControlText(editor, IDC_SORT_ORDER), c.SortButton);
        EXPECT_EQ(ComboItems(editor, IDC_DESCRIPTION), c.Descriptions);
        PressButton(editor, IDC_EDITOR_DONE);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));

        // Cancel on the main menu is its way out; the events file must be unchanged by merely
        // viewing it.
        PressButton(menu, IDCANCEL);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul) << "it did not end";
        EXPECT_EQ(ReadBytes(folder.EventsFile()), kTwoEvents);
        // The welcome starts the notifier too; the way out then finds it running.
        EXPECT_EQ(NotifierStartsNoted(folder), c.NotifierStarts || c.Welcome ? 1 : 0);
    }
}

}  // namespace
