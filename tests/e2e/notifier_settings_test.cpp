// The notifier started with hostile values in the settings key: the wrong
// type, the wrong size, text far longer than any buffer, text without its
// NUL, and 0xFFFFFFFF where a count or an hour belongs. Whatever it finds, it
// must start, answer messages, alert at most once for one check, and end
// when asked.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "captions.h"
#include "control_message_names.h"
#include "desktop.h"
#include "event_dates.h"
#include "fresh_installation.h"
#include "notifier_check_timer.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"

namespace {

constexpr char kHeader[] = "FirstName,LastName,Description,Month,Day,Year\r\n";

struct Case {
    const char* story;
    std::vector<StoredValue> values;
    // The alert the first check shows; nothing where the hour of the day
    // decides whether there is one, or the period is longer than the time
    // since 1970, so that even a notifier that never checked is not due.
    const char* alertCaption;
};

// Three events within a week and one nine days ahead.
std::string EventsFile() {
    const CalendarDate today = DaysFromToday(0);
    return std::string(kHeader) +
           EventRecord("Ann", "Lee", "Birthday", DaysFromToday(1), today.Year - 30) + "\r\n" +
           EventRecord("Bob", "Marsh", "Birthday", DaysFromToday(3), today.Year - 40) + "\r\n" +
           EventRecord("Cy", "Jones", "Birthday", DaysFromToday(6), today.Year - 50) + "\r\n" +
           EventRecord("Dee", "Fox", "Birthday", DaysFromToday(9), today.Year - 20) + "\r\n";
}

std::vector<Case> HostileCases() {
    using namespace setting;
    return {
        {"hours between checks 0xFFFFFFFF",
         {{kHoursBetwixt.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)}},
         nullptr},
        {"days in advance 0xFFFFFFFF: every event is near",
         {{kDaysInAdvance.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)}},
         "4 events approaching!"},
        {"days in advance as eight bytes: the default week",
         {{kDaysInAdvance.Name, REG_QWORD, DwordBytes(30) + DwordBytes(0)}},
         "3 events approaching!"},
        {"days in advance as a huge string: the default week",
         {{kDaysInAdvance.Name, REG_SZ, TextBytes(kHugeText)}},
         "3 events approaching!"},
        {"events file name longer than any path: events.csv",
         {{kEventsFilenameName, REG_SZ, TextBytes(kHugeText)}},
         "3 events approaching!"},
        {"events file name a serial port: events.csv",
         {{kEventsFilenameName, REG_SZ, TextBytes("COM1")}},
         "3 events approaching!"},
        {"events file name without its NUL",
         {{kEventsFilenameName, REG_BINARY, "events.csv"}},
         "3 events approaching!"},
        {"start and stop hours 0xFFFFFFFF, only between them",
         {{kGo24Hrs.Name, REG_DWORD, DwordBytes(0)},
          {kStartHour.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
          {kStopHour.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)}},
         nullptr},
        {"once a day at hour 0x80000000",
         {{kOnceADay.Name, REG_DWORD, DwordBytes(1)},
          {kOnceADayHour.Name, REG_DWORD, DwordBytes(0x80000000)}},
         nullptr},
        {"last check in the far future, flags 0xFFFFFFFF",
         {{kLastNotify.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
          {kNotifyOnTop.Name, REG_DWORD, DwordBytes(0xFFFFFFFF)},
          {kShowTrayIcon.Name, REG_SZ, TextBytes("0")}},
         "3 events approaching!"},
    };
}

class NotifierSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToFreshInstallation();
        ASSERT_EQ(FindWindowA(kNotifierWindowClass, nullptr), nullptr) << "a notifier still runs";
    }
    void TearDown() override { DeleteUserKey(kSettingsKeyPath); }

    ProgramFolder folder_;
};

TEST_F(NotifierSettings, HostileValuesNeitherStopItNorMakeItAlertAgainAndAgain) {
    folder_.WriteEventsFile(EventsFile());
    for (const Case& c : HostileCases()) {
        SCOPED_TRACE(c.story);
        DeleteUserKey(kSettingsKeyPath);
        StoreValues(c.values);

        RunningProgram notifier(folder_.Notifier());
        const HWND hidden = WaitForTopWindow(notifier.ProcessId(), kNotifierWindowClass);
        ASSERT_NE(hidden, nullptr) << "it did not start";

        // The first check has shown its alert, or none is due yet: the check
        // timer is armed for later.
        HWND alert = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            alert = FindTopWindow(notifier.ProcessId(), kDialogClass,
                                  c.alertCaption ? c.alertCaption : "");
            return alert || CheckArmedForLater(hidden);
        })) << "neither an alert nor a check armed for later";
        if (c.alertCaption) {
            EXPECT_NE(alert, nullptr) << "no alert " << c.alertCaption;
        }
        if (alert) {
            PressButton(alert, IDOK);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(alert); }));
            // Closing the alert records the check and arms the next one.
            EXPECT_TRUE(WaitUntil([&] { return CheckArmedForLater(hidden); }))
                << "alerted again at once";
            EXPECT_EQ(FindTopWindow(notifier.ProcessId(), kDialogClass), nullptr)
                << "alerted again at once";
        }

        DWORD_PTR ignored = 0;
        EXPECT_NE(SendMessageTimeoutA(hidden, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored), 0)
            << "it does not answer";
        SendMessageA(
            hidden, RegisterWindowMessageA(ControlMessageName(ControlMessage::KillNotifier)), 0, 1);
        EXPECT_EQ(notifier.WaitForExit(10s), 0ul) << "it did not end when asked";
    }
}

}  // namespace
