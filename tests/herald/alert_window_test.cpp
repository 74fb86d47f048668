/*
 * Drives the alert dialog through real Win32 messages and checks what the user would see and which
 * callbacks run. Each test opens an alert through the fixture's Show, which passes ShowAlert the
 * shared currentAlert record and two hooks that append to hookCalls. It then pumps messages so the
 * dialog lays itself out and paints. The helpers read back the caption, the list's lines,
 * scroll-bar visibility and horizontal extent. They also measure text the way the alert does, so
 * the expectations follow the machine's fonts rather than fixed pixel counts. SetUp clears
 * hookCalls, and TearDown closes any alert still recorded as current so no window outlives its
 * test.
 */
#include "alert_window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "alert_text.h"
#include "gdi_guards.h"
#include "resource.h"

namespace {

// Shared by ShowAlert, CloseAlert and the pump: the pump reads Window to route dialog keys, and
// the tests expect it back at null once the current alert closes.
CurrentAlert currentAlert;
// Tests compare the whole vector, so both the number of hook calls and their order are checked.
std::vector<std::string> hookCalls;
void OnClosed() { hookCalls.push_back("closed"); }
void OnMidnight() { hookCalls.push_back("midnight"); }

// Runs this thread's messages for a while the way the notifier's loop does.
void PumpMessages(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        // Drains everything queued before sleeping again, so a burst of posted messages is handled
        // within one pass.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            const HWND alert = currentAlert.Window;
            // IsDialogMessageA must see each message first so Enter reaches the dialog's
            // default-button handling; IsWindow skips a handle whose window is already destroyed.
            if (alert && IsWindow(alert) && IsDialogMessageA(alert, &message)) continue;
            DispatchMessageA(&message);
        }
        // Keeps the loop from spinning; the call always lasts at least the given duration, even
        // when the queue is empty.
        Sleep(10);
    }
}

void PressKey(HWND alert, WPARAM key) {
    // Posted to the OK button, which the pump hands to IsDialogMessageA for the dialog's key
    // handling; the 100 ms pump lets any resulting close finish before the test checks.
    PostMessageA(GetDlgItem(alert, IDOK), WM_KEYDOWN, key, 0);
    PumpMessages(std::chrono::milliseconds(100));
}

std::string Caption(HWND window) {
    // One extra byte for the terminator; resizing to the copied count drops it, and an empty
    // caption yields an empty string.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<std::string> ListLines(HWND alert) {
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    std::vector<std::string> lines;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Same sizing as Caption: the item's length plus a terminator, trimmed to what LB_GETTEXT
        // copied.
        std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1,
                         '\0');
        text.resize(static_cast<std::size_t>(
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        lines.push_back(text);
    }
    return lines;
}

bool ScrollBarShown(HWND window, LONG bar) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // rgstate[0] describes the bar as a whole; a failed query also counts as not shown.
    return GetScrollBarInfo(window, bar, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

// Width of a line as the alert draws it: in bold from one dialog unit in.
int DrawnWidth(const std::string& line) {
    LOGFONTA font{};
    GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    // The guards free in reverse order of declaration: the font is deselected, then the screen DC
    // released, then the bold font deleted.
    const UniqueGdiObject bold(CreateFontIndirectA(&font));
    const WindowDc screen(nullptr);
    const SelectedObject selected(screen.get(), bold.get());
    SIZE size{};
    GetTextExtentPoint32A(screen.get(), line.c_str(), static_cast<int>(line.size()), &size);
    // One horizontal dialog unit is a quarter of the base width, e.g. a base unit of 8 pixels adds
    // 2 pixels to the text's width.
    return LOWORD(GetDialogBaseUnits()) / 4 + size.cx;
}

// Width of a line as the alert measures it for the scrollable width: in the
// list's own device context, with the font such a context has.
int ListWidth(HWND list, const std::string& line) {
    const WindowDc listDc(list);
    SIZE size{};
    GetTextExtentPoint32A(listDc.get(), line.c_str(), static_cast<int>(line.size()), &size);
    return size.cx;
}

int ExtentOf(HWND list) {
    // The pixel width the list can scroll across, as last set by the alert.
    return static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
}

int LinesInView(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    // Integer division counts only whole lines, e.g. a 180-pixel client with 16-pixel items gives
    // 11.
    return client.bottom / static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
}

void ScrollTo(HWND list, int topLine) {
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(topLine), 0);
    // RDW_UPDATENOW paints at once, so the alert's measuring during drawing runs before the
    // caller's next check.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Counts the times a window's frame is laid out (WM_NCCALCSIZE, sent
// whenever a scroll bar comes or goes) while it lives.
class FrameLayouts {
public:
    // Hook callbacks get no context pointer, so the watched window and count live in statics; one
    // instance at a time is assumed, and each construction resets the count.
    explicit FrameLayouts(HWND window) {
        watched_ = window;
        count_ = 0;
        // A thread-local WH_CALLWNDPROC hook sees messages sent to this thread's windows,
        // including WM_NCCALCSIZE sent during a frame change.
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Seen, nullptr, GetCurrentThreadId());
    }
    ~FrameLayouts() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    FrameLayouts(const FrameLayouts&) = delete;
    FrameLayouts& operator=(const FrameLayouts&) = delete;

    // Lets a test assert the hook exists, since a count of zero proves nothing without it.
    bool Hooked() const { return hook_ != nullptr; }
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Seen(int code, WPARAM wParam, LPARAM lParam) {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message.hwnd == watched_ && message.message == WM_NCCALCSIZE) {
            ++count_;
        }
        // Passed on whatever the message, so other hooks and the window still see it.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND watched_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_ = nullptr;
};

class AlertWindow : public ::testing::Test {
protected:
    void SetUp() override { hookCalls.clear(); }
    void TearDown() override {
        if (currentAlert.Window) CloseAlert(currentAlert.Window);
    }

    HWND Show(const std::vector<std::string>& lines, bool topmost = true) {
        // EXPECT rather than ASSERT because the helper returns a value; the 50 ms pump lets the
        // dialog create, size and paint its list.
        EXPECT_TRUE(ShowAlert(currentAlert, lines, topmost, OnClosed, OnMidnight));
        PumpMessages(std::chrono::milliseconds(50));
        return currentAlert.Window;
    }
};

TEST_F(AlertWindow, ShowsTheLinesInOrderUnderACaptionThatCountsThem) {
    const std::vector<std::string> lines = {
        "Bob Marsh's Wedding Anniversary is TODAY!",
        "Cy Jones's 41st Birthday is tomorrow!",
        "Ann Lee's 30th Birthday is in 5 days (on Friday, 12/25).",
    };
    const HWND alert = Show(lines);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(IsWindowVisible(alert));
    EXPECT_EQ(Caption(alert), "3 events approaching!");
    EXPECT_EQ(ListLines(alert), lines);
    EXPECT_TRUE(GetWindowLongA(alert, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // A grayed Close entry in the system menu means the title bar's close button cannot dismiss
    // the alert.
    const UINT closeState = GetMenuState(GetSystemMenu(alert, FALSE), SC_CLOSE, MF_BYCOMMAND);
    EXPECT_TRUE(closeState & MF_GRAYED);
}

TEST_F(AlertWindow, WithoutTopmostItStaysInTheOrdinaryOrder) {
    const HWND alert = Show({"Ann Lee's Birthday is TODAY!"}, false);
    EXPECT_EQ(Caption(alert), "1 event approaching!");
    EXPECT_FALSE(GetWindowLongA(alert, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(AlertWindow, OnlyOkOrEnterCloseItAndThenTheHookRuns) {
    const HWND alert = Show({"Ann Lee's Birthday is TODAY!"});
    // Escape, WM_CLOSE and SC_CLOSE each leave the window open and run no hook.
    PressKey(alert, VK_ESCAPE);
    SendMessageA(alert, WM_CLOSE, 0, 0);
    SendMessageA(alert, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages(std::chrono::milliseconds(50));
    EXPECT_TRUE(IsWindow(alert));
    EXPECT_TRUE(hookCalls.empty());

    // Enter on the focused OK button acts as OK: the window is destroyed, currentAlert cleared and
    // the closed hook run exactly once.
    PressKey(alert, VK_RETURN);
    EXPECT_FALSE(IsWindow(alert));
    EXPECT_EQ(currentAlert.Window, nullptr);
    EXPECT_EQ(hookCalls, std::vector<std::string>{"closed"});
}

TEST_F(AlertWindow, ClickingALineDoesNothing) {
    const HWND alert = Show({"Ann Lee's Birthday is TODAY!", "Cy Jones's Birthday is tomorrow!"});
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    // Focus is placed on OK first, so the check after the click shows the list never took focus.
    SetFocus(GetDlgItem(alert, IDOK));
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(GetFocus(), GetDlgItem(alert, IDOK));
    EXPECT_TRUE(IsWindow(alert));
}

TEST_F(AlertWindow, AfterMidnightItClosesAndAsksForAFreshCheck) {
    const HWND alert = Show({"Cy Jones's Birthday is tomorrow!"});
    SendMessageA(alert, WM_TIMER, 5, 0);  // the midnight refresh falling due
    EXPECT_FALSE(IsWindow(alert));
    // Both hooks run, the closed hook before the midnight one.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"closed", "midnight"}));
}

TEST_F(AlertWindow, ANewerAlertBecomesTheCurrentOne) {
    const HWND first = Show({"Ann Lee's Birthday is TODAY!"});
    const HWND second = Show({"Ann Lee's Birthday is TODAY!", "Cy Jones's Birthday is tomorrow!"});
    EXPECT_NE(first, second);
    EXPECT_EQ(currentAlert.Window, second);
    // Closing the older alert runs its hook but leaves the newer one as current; only closing the
    // current alert clears the record.
    CloseAlert(first);
    EXPECT_EQ(currentAlert.Window, second);
    CloseAlert(second);
    EXPECT_EQ(currentAlert.Window, nullptr);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"closed", "closed"}));
}

// Cut to whole lines, which the horizontal scroll bar made a line or two
// fewer, the list left an empty band above OK.
TEST_F(AlertWindow, TheListFillsTheHeightItIsGiven) {
    constexpr int kListHeightUnits = 92;
    const HWND alert = Show(std::vector<std::string>(12, "Ann Lee's Birthday is TODAY!"));
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    RECT given{0, 0, 0, kListHeightUnits};
    // MapDialogRect turns the list's 92 dialog units into pixels for this dialog's font, so the
    // comparison holds at any font size.
    MapDialogRect(alert, &given);
    RECT shown{};
    GetWindowRect(list, &shown);
    // The window's full height must match the given height exactly, not a height rounded down to
    // whole items.
    EXPECT_EQ(shown.bottom - shown.top, given.bottom);
}

// With Windows' fonts, the longest sentence that ordinary names make is read
// whole, its date included, also beside the vertical scroll bar.
TEST_F(AlertWindow, TheLongestUsualSentenceIsReadWithoutScrollingSideways) {
    const std::string longest =
        "Firstname Lastname's 100th Wedding Anniversary is in 364 days (on Wednesday, 12/31).";
    // Twelve copies are enough lines to need the vertical bar, which narrows the client area the
    // text must fit.
    const HWND alert = Show(std::vector<std::string>(12, longest));
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(ScrollBarShown(list, OBJID_VSCROLL));

    RECT client{};
    GetClientRect(list, &client);
    // Measured in bold with the indent, as drawn, against the client width left beside the
    // vertical bar.
    EXPECT_LE(DrawnWidth(longest), client.right);
    EXPECT_FALSE(ScrollBarShown(list, OBJID_HSCROLL));
}

TEST_F(AlertWindow, ALongLineIsMeasuredWhole) {
    // A line far wider than the list, so it can be seen whether it is measured and stored without
    // being cut short.
    const std::string longLine = std::string(900, 'W') + "'s Birthday is TODAY!";
    const HWND alert = Show({longLine});
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    const WindowDc listDc(list);
    SIZE whole{};
    ASSERT_TRUE(GetTextExtentPoint32A(listDc.get(), longLine.c_str(),
                                      static_cast<int>(longLine.size()), &whole));
    // The expected extent is derived from the whole string measured in the list's own DC.
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), HorizontalExtentFor(whole.cx));
    EXPECT_EQ(ListLines(alert), std::vector<std::string>{longLine});
}

// The scrollable width is that of the widest line drawn so far: the widest
// of those in view, wherever among them it is; a wider line below counts once
// it is scrolled into view, and the width never shrinks.
TEST_F(AlertWindow, TheScrollableWidthFollowsTheWidestLineDrawnSoFar) {
    const std::string usual = "Ann Lee's Birthday is TODAY!";
    const std::string wider = "Bartholomew Featherstone's 100th Wedding Anniversary is tomorrow!";
    const std::string widest = std::string(120, 'W') + "'s Birthday is TODAY!";
    std::vector<std::string> lines(40, usual);
    lines[1] = "Cy Jones's 41st Birthday is tomorrow!";
    lines[2] = wider;
    lines[35] = widest;
    const HWND alert = Show(lines);
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_LT(LinesInView(list) + 5, 35);
    // Makes sure the wider line really is the widest in the first view, so the first extent check
    // is not met by chance.
    ASSERT_GT(ListWidth(list, wider), ListWidth(list, lines[1]));
    ASSERT_GT(ListWidth(list, wider), ListWidth(list, usual));

    EXPECT_EQ(ExtentOf(list), HorizontalExtentFor(ListWidth(list, wider)));
    EXPECT_FALSE(ScrollBarShown(list, OBJID_HSCROLL));

    ScrollTo(list, 30);
    EXPECT_EQ(ExtentOf(list), HorizontalExtentFor(ListWidth(list, widest)));
    EXPECT_TRUE(ScrollBarShown(list, OBJID_HSCROLL));

    ScrollTo(list, 0);
    // Back at the top, the extent stays at the widest line's width: it never shrinks.
    EXPECT_EQ(ExtentOf(list), HorizontalExtentFor(ListWidth(list, widest)));
    EXPECT_TRUE(ScrollBarShown(list, OBJID_HSCROLL));
}

// Lines each wider than the one before, all still fitting the list: the
// scrollable width follows them without the horizontal scroll bar coming
// and going (each time the list's frame would be laid out and drawn again).
TEST_F(AlertWindow, WiderLinesThatStillFitLeaveTheScrollBarsAlone) {
    const std::string usual = "Ann Lee's Birthday is TODAY!";
    std::vector<std::string> lines(40, usual);
    constexpr int kFirstWider = 20;
    constexpr int kWiderLines = 6;
    for (int i = 0; i < kWiderLines; ++i) {
        lines[kFirstWider + i] = usual + std::string(4 * (i + 1), 'x');
    }
    const std::string& widestInView = lines[kFirstWider + kWiderLines - 1];
    const HWND alert = Show(lines);
    const HWND list = GetDlgItem(alert, IDC_ALERT_LINES);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_GE(LinesInView(list), kWiderLines);
    RECT client{};
    GetClientRect(list, &client);
    // Even the widest of them fits the client width, so no horizontal bar is needed at any point.
    ASSERT_LT(HorizontalExtentFor(ListWidth(list, widestInView)), client.right);
    // Baseline before scrolling: only usual-width lines have been drawn.
    ASSERT_EQ(ExtentOf(list), HorizontalExtentFor(ListWidth(list, usual)));

    // Hooked after the first paint, so only frame layouts caused by the scroll are counted.
    const FrameLayouts layouts(list);
    ASSERT_TRUE(layouts.Hooked());
    ScrollTo(list, kFirstWider);
    // A count of zero means no scroll bar appeared or vanished while the extent grew.
    EXPECT_EQ(layouts.Count(), 0);
    EXPECT_EQ(ExtentOf(list), HorizontalExtentFor(ListWidth(list, widestInView)));
    EXPECT_FALSE(ScrollBarShown(list, OBJID_HSCROLL));
}

}  // namespace
