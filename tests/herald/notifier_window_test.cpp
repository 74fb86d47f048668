// The notifier's hidden window with its state handed in, driven as the main
// program and the tray icon drive it: control messages and tray commands
// sent to the window, their effects read from the state, the window and the
// registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alert_window.h"
#include "check_timer_mark.h"
#include "clock.h"
#include "control_messages.h"
#include "event_file.h"
#include "file_bytes.h"
#include "hidden_window.h"
#include "next_check_time.h"
#include "notifier_state.h"
#include "raw_registry.h"
#include "resource.h"
#include "settings_table.h"
#include "temp_dir.h"
#include "tray_icon.h"

namespace {

// SendMessageA is synchronous, so the handler has run when this returns; the tests expect 1 for an
// accepted message.
LRESULT Send(HWND window, ControlMessage message, WPARAM wParam, LPARAM lParam = 0) {
    return SendMessageA(window, ControlMessageNumber(message), wParam, lParam);
}

// A missing value and anything other than a 4-byte REG_DWORD both give nullopt, so a malformed
// value is never taken for a stored number.
std::optional<std::uint32_t> StoredDword(const char* name) {
    const std::optional<RawValue> value = LoadRawValue(kSettingsKeyPath, name);
    if (!value || value->type != REG_DWORD || value->bytes.size() != sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    std::memcpy(&number, value->bytes.data(), sizeof number);
    return number;
}

// Every test starts from a fresh installation (no settings key) and an
// events folder without an events file.
class NotifierWindow : public testing::Test {
protected:
    // Runs once for the suite: the control message numbers must be usable and the window class
    // registered before any test creates a window.
    static void SetUpTestSuite() {
        ASSERT_TRUE(ControlMessagesOk());
        ASSERT_TRUE(RegisterHiddenWindowClass(GetModuleHandleA(nullptr)));
    }

    void SetUp() override {
        // Deleted first, so the notifier and its window start from no stored settings.
        DeleteUserKey(kSettingsKeyPath);
        notifier_ = std::make_unique<NotifierState>(folder_.File("events.csv"));
        // The window is handed the notifier by reference, so notifier_ is made first, and TearDown
        // destroys the window while notifier_ still exists.
        window_ = CreateHiddenWindow(GetModuleHandleA(nullptr), *notifier_);
        ASSERT_NE(window_, nullptr);
    }

    void TearDown() override {
        RemoveTrayIcon(window_);
        DestroyWindow(window_);
        // The window put this process in idle mode; the tests after it run as usual.
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
        MSG quit;
        // Removes any WM_QUIT still queued on this thread, so a quit from one test does not reach
        // the next.
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // Deleted again, so values stored by the test do not outlive it.
        DeleteUserKey(kSettingsKeyPath);
    }

    const NotifyOptions& Options() const { return notifier_->Checks.Options(); }

    // When the check timer fires next, as the window is marked.
    std::optional<CalendarTime> CheckTimerFiresAt() const {
        // The property holds the fire time as a number in the handle value; no property means no
        // timer armed.
        const HANDLE mark = GetPropA(window_, kCheckTimerFiresAtProperty);
        if (!mark) return std::nullopt;
        // Only the low 32 bits of the handle value are read back.
        return static_cast<CalendarTime>(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(mark)));
    }

    TempDir folder_;
    std::unique_ptr<NotifierState> notifier_;
    HWND window_ = nullptr;
};

TEST_F(NotifierWindow, CreatedWithTheStoredOptionsAndItsCheckArmed) {
    // The fixture's window is replaced, so its notifier must be rebuilt after the value is stored.
    RemoveTrayIcon(window_);
    DestroyWindow(window_);
    // The little-endian bytes of 30 (0x1e), stored as a REG_DWORD.
    StoreRawValue(kSettingsKeyPath, "Days In Advance", REG_DWORD, std::string("\x1e\0\0\0", 4));
    notifier_ = std::make_unique<NotifierState>(folder_.File("events.csv"));
    window_ = CreateHiddenWindow(GetModuleHandleA(nullptr), *notifier_);
    ASSERT_NE(window_, nullptr);
    // The state and the window point at each other.
    EXPECT_EQ(notifier_->HiddenWindow, window_);
    EXPECT_EQ(NotifierOf(window_), notifier_.get());
    EXPECT_EQ(Options().DaysInAdvance, 30u);
    // An option that was not stored keeps its default.
    EXPECT_EQ(Options().HoursBetwixt, NotifyOptions{}.HoursBetwixt);
    EXPECT_TRUE(CheckTimerFiresAt().has_value());
}

// The notifier reads the options as stored and makes sense of them itself:
// any nonzero flag is on, and a number is signed, so that a days count of
// 0xFFFFFFFF (-1) looks ahead without limit. Seen in the alert a requested
// check opens: whether it stays on top, and which events it lists.
TEST_F(NotifierWindow, StoredOddValuesTakeEffectAsTheNotifierReadsThem) {
    struct Case {
        const char* name;
        std::uint32_t stored;
        bool topmost;
        LRESULT lines;
    };
    // Flag values 2 and 1 both count as on, and 0 as off. A days count of 0xFFFFFFFF reads as -1
    // and lists both events, while 7 lists only today's.
    const Case cases[] = {
        {"Notify On Top", 2, true, 1},   {"Notify On Top", 1, true, 1},
        {"Notify On Top", 0, false, 1},  {"Days In Advance", 0xFFFFFFFF, true, 2},
        {"Days In Advance", 7, true, 1},
    };
    const LocalDateTime today = LocalNow();
    // About 300 days ahead, which is beyond the 7 days asked for and beyond what the default lets
    // through, since the Notify On Top cases expect one line.
    const LocalDateTime later = ToLocal(CalendarNow() + 300 * 24 * 60 * 60);
    WriteBytes(folder_.File("events.csv"), FormatEventsFile({
                                               {.FirstName = "Ann",
                                                .LastName = "Lee",
                                                .Description = "Birthday",
                                                .Month = today.Month,
                                                .Day = today.Day,
                                                .Year = 1990},
                                               {.FirstName = "Bob",
                                                .LastName = "Marsh",
                                                .Description = "Birthday",
                                                .Month = later.Month,
                                                .Day = later.Day,
                                                .Year = NoYear},
                                           }));
    // Each case destroys the window, clears the key and stores only its own value, so no case
    // leaks into the next.
    for (const Case& c : cases) {
        RemoveTrayIcon(window_);
        DestroyWindow(window_);
        DeleteUserKey(kSettingsKeyPath);
        std::string bytes(sizeof c.stored, '\0');
        std::memcpy(bytes.data(), &c.stored, sizeof c.stored);
        StoreRawValue(kSettingsKeyPath, c.name, REG_DWORD, bytes);
        notifier_ = std::make_unique<NotifierState>(folder_.File("events.csv"));
        window_ = CreateHiddenWindow(GetModuleHandleA(nullptr), *notifier_);
        ASSERT_NE(window_, nullptr);

        // NotifyNow checks at once, whatever the schedule, and today's event always opens an
        // alert.
        EXPECT_EQ(Send(window_, ControlMessage::NotifyNow, 0, 0), 1);
        const HWND alert = notifier_->Alert.Window;
        ASSERT_NE(alert, nullptr) << c.name << " " << c.stored;
        const bool topmost = (GetWindowLongPtrA(alert, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        EXPECT_EQ(topmost, c.topmost) << c.name << " " << c.stored;
        EXPECT_EQ(SendDlgItemMessageA(alert, IDC_ALERT_LINES, LB_GETCOUNT, 0, 0), c.lines)
            << c.name << " " << c.stored;
        // Closing clears Alert.Window, which the next case relies on to find its own alert.
        CloseAlert(alert);
        EXPECT_EQ(notifier_->Alert.Window, nullptr);
    }
}

// A requested check while an alert is open closes that alert as OK does
// (its check is recorded) and opens the new one, which alone is current from
// then on; closing it leaves none current and arms the next check.
TEST_F(NotifierWindow, ARequestedCheckReplacesTheOpenAlert) {
    const LocalDateTime today = LocalNow();
    WriteBytes(folder_.File("events.csv"), FormatEventsFile({{.FirstName = "Ann",
                                                              .LastName = "Lee",
                                                              .Description = "Birthday",
                                                              .Month = today.Month,
                                                              .Day = today.Day,
                                                              .Year = 1990}}));
    EXPECT_EQ(Send(window_, ControlMessage::NotifyNow, 0, 0), 1);
    const HWND first = notifier_->Alert.Window;
    ASSERT_NE(first, nullptr);
    // While the first alert is open, its check is not yet recorded, so Last Notify is still
    // absent.
    EXPECT_FALSE(StoredDword(setting::kLastNotify.Name).has_value()) << "recorded on closing";

    // Taken after the first alert opened; the second request closes that alert as OK would, which
    // records Last Notify no earlier than this, allowing one second.
    const CalendarTime before = CalendarNow();
    EXPECT_EQ(Send(window_, ControlMessage::NotifyNow, 0, 0), 1);
    const HWND second = notifier_->Alert.Window;
    EXPECT_FALSE(IsWindow(first));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    const std::optional<std::uint32_t> lastNotify = StoredDword(setting::kLastNotify.Name);
    ASSERT_TRUE(lastNotify.has_value());
    EXPECT_GE(static_cast<CalendarTime>(*lastNotify), before - 1);

    // The mark is removed, so finding it again proves that closing the alert armed the timer anew.
    RemovePropA(window_, kCheckTimerFiresAtProperty);
    SendMessageA(second, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(notifier_->Alert.Window, nullptr);
    EXPECT_TRUE(CheckTimerFiresAt().has_value());
}

TEST_F(NotifierWindow, EachOptionMessageChangesItsOptionOnly) {
    struct Case {
        ControlMessage message;
        WPARAM value;
        NotifyOptions expected;
    };
    const NotifyOptions defaults;
    // Builds the expected options as the defaults with a single change.
    auto with = [&](auto change) {
        NotifyOptions options = defaults;
        change(options);
        return options;
    };
    const Case cases[] = {
        {ControlMessage::StartHour, 9, with([](NotifyOptions& o) { o.StartHour = 9; })},
        {ControlMessage::StopHour, 21, with([](NotifyOptions& o) { o.StopHour = 21; })},
        {ControlMessage::OnTop, 0, with([](NotifyOptions& o) { o.NotifyOnTop = false; })},
        {ControlMessage::DaysInAdvance, 30, with([](NotifyOptions& o) { o.DaysInAdvance = 30; })},
        {ControlMessage::Go24Hrs, 0, with([](NotifyOptions& o) { o.Go24Hrs = false; })},
        {ControlMessage::HoursBetwixt, 3, with([](NotifyOptions& o) { o.HoursBetwixt = 3; })},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults, so a field set by an earlier case cannot satisfy a
        // later one; comparing every field shows nothing else moved.
        notifier_->Checks.Options() = defaults;
        EXPECT_EQ(Send(window_, c.message, c.value), 1);
        const NotifyOptions& now = Options();
        const NotifyOptions& want = c.expected;
        EXPECT_EQ(now.NotifyOnTop, want.NotifyOnTop);
        EXPECT_EQ(now.DaysInAdvance, want.DaysInAdvance);
        EXPECT_EQ(now.HoursBetwixt, want.HoursBetwixt);
        EXPECT_EQ(now.StartHour, want.StartHour);
        EXPECT_EQ(now.StopHour, want.StopHour);
        EXPECT_EQ(now.Go24Hrs, want.Go24Hrs);
        EXPECT_EQ(now.ShowTrayIcon, want.ShowTrayIcon);
        EXPECT_EQ(now.OnceADay, want.OnceADay);
        EXPECT_EQ(now.OnceADayHour, want.OnceADayHour);
    }
}

TEST_F(NotifierWindow, ANewScheduleSetsTheModeAndRearmsTheCheck) {
    // wParam 0 selects several checks a day; the hour in lParam is then not taken, so the
    // once-a-day hour stays at 12.
    EXPECT_EQ(Send(window_, ControlMessage::SetNewTimer, 0, 7), 1);
    EXPECT_FALSE(Options().OnceADay);
    EXPECT_EQ(Options().OnceADayHour, 12u) << "the hour counts only once a day";

    // The mark is removed, so the one read below comes from this message.
    RemovePropA(window_, kCheckTimerFiresAtProperty);
    const CalendarTime before = CalendarNow();
    EXPECT_EQ(Send(window_, ControlMessage::SetNewTimer, 1, 7), 1);
    const CalendarTime after = CalendarNow();
    EXPECT_TRUE(Options().OnceADay);
    EXPECT_EQ(Options().OnceADayHour, 7u);
    const std::optional<CalendarTime> firesAt = CheckTimerFiresAt();
    ASSERT_TRUE(firesAt.has_value());
    // The fire time must lie between the delays computed just before and just after the send, with
    // a second's slack on the lower side, since the clock moves during the call.
    EXPECT_GE(*firesAt, before + NextCheckDelay(before, Options(), CheckHistory{}) - 1);
    EXPECT_LE(*firesAt, after + NextCheckDelay(after, Options(), CheckHistory{}));
}

TEST_F(NotifierWindow, HidingTheIconTurnsTheNotifierOn) {
    // Turned off directly on the state, which leaves no timer mark.
    notifier_->Checks.TurnOff();
    EXPECT_FALSE(CheckTimerFiresAt().has_value());
    // Hiding the icon with wParam 0 also turns a turned-off notifier back on and arms its check.
    EXPECT_EQ(Send(window_, ControlMessage::TrayIcon, 0), 1);
    EXPECT_FALSE(Options().ShowTrayIcon);
    EXPECT_FALSE(notifier_->Checks.IsOff());
    EXPECT_TRUE(CheckTimerFiresAt().has_value());

    EXPECT_EQ(Send(window_, ControlMessage::TrayIcon, 1), 1);
    EXPECT_TRUE(Options().ShowTrayIcon);
}

TEST_F(NotifierWindow, TheKillMessageEndsTheMessageLoop) {
    // KillNotifier leaves WM_QUIT in this thread's queue; PeekMessage finds and removes it.
    EXPECT_EQ(Send(window_, ControlMessage::KillNotifier, 0, 1), 1);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(NotifierWindow, ARequestedCheckThatFindsNothingIsRecorded) {
    // The folder has no events file, so the check finds nothing: Last Notify is stored at once and
    // no alert opens.
    const CalendarTime before = CalendarNow();
    EXPECT_EQ(Send(window_, ControlMessage::NotifyNow, 0, 0), 1);
    const std::optional<std::uint32_t> lastNotify = StoredDword(setting::kLastNotify.Name);
    ASSERT_TRUE(lastNotify.has_value());
    EXPECT_GE(static_cast<CalendarTime>(*lastNotify), before);
    EXPECT_EQ(notifier_->Alert.Window, nullptr);
}

TEST_F(NotifierWindow, TheTrayTurnsATurnedOffNotifierOnWithoutAsking) {
    notifier_->Checks.TurnOff();
    // The tray's turn off/on command on a turned-off notifier turns it on and arms the check.
    SendMessageA(window_, WM_COMMAND, IDM_TURN_OFF_ON, 0);
    EXPECT_FALSE(notifier_->Checks.IsOff());
    EXPECT_TRUE(CheckTimerFiresAt().has_value());
}

TEST_F(NotifierWindow, RemovingTheIconFromTheTrayIsStored) {
    // The tray command hides the icon, stores Show Tray Icon as 0 and leaves the checks on.
    SendMessageA(window_, WM_COMMAND, IDM_REMOVE_ICON, 0);
    EXPECT_FALSE(Options().ShowTrayIcon);
    EXPECT_EQ(StoredDword(setting::kShowTrayIcon.Name), 0u);
    EXPECT_FALSE(notifier_->Checks.IsOff());
}

}  // namespace
