#include "alert_window.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alert_text.h"
#include "close_item.h"
#include "gdi_guards.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kRaiseTimer = 2;
constexpr UINT_PTR kFlashTimer = 4;
constexpr UINT_PTR kMidnightTimer = 5;
constexpr UINT kFirstFlashMs = 100;
constexpr UINT kRaisedFlashMs = 250;
constexpr UINT kRaiseEveryMs = 10 * 60 * 1000;
constexpr int kFlashTicks = 15;  // 14 toggles, then the caption rests
// Refresh a little after midnight so the new day's counts are certain.
constexpr int kMidnightGraceSeconds = 15;

// Posted to the alert itself when a line could not be measured; its message
// box opens from the message loop (ShowDrawingProblem). WM_APP, because a
// dialog's own messages take the numbers from WM_USER.
constexpr UINT kShowDrawingProblemMessage = WM_APP + 1;

constexpr char kGenericErrorCaption[] = "Generic Error";
constexpr char kNoListDcText[] = "Null dc for listbox";
constexpr char kMeasureFailedText[] = "GetTextExtentPoint32 returned false";

struct AlertRequest {
    CurrentAlert& current;
    const std::vector<std::string>& lines;
    bool topmost;
    AlertHook onClosed;
    AlertHook onMidnight;
};

// Owned by its window from WM_INITDIALOG to WM_NCDESTROY.
struct AlertState {
    CurrentAlert* current = nullptr;
    HWND placement = HWND_TOP;
    // The lines count the days from this date.
    LocalDateTime madeOn;
    AlertHook onClosed = nullptr;
    AlertHook onMidnight = nullptr;
    int widestLine = 0;
    int flashCount = 0;
    UniqueGdiObject boldFont;
    // A drawing problem waiting to be shown, and whether one is shown now:
    // lines that fail while it waits or is open add no more boxes.
    const char* drawingProblem = nullptr;
    bool drawingProblemOpen = false;
};

// Null before WM_INITDIALOG and once the window has gone.
AlertState* StateIfOpen(HWND dialog) {
    return reinterpret_cast<AlertState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

AlertState& StateOf(HWND dialog) { return *StateIfOpen(dialog); }

HWND LinesOf(HWND dialog) { return GetDlgItem(dialog, IDC_ALERT_LINES); }

// Drawn once when all are in, rather than once per line: a week of a large
// file's events is thousands of lines.
void AddLines(HWND list, const std::vector<std::string>& lines) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_INITSTORAGE, lines.size(), 0);
    for (const std::string& line : lines) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::string ListBoxLine(HWND list, UINT index) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

UniqueGdiObject MakeBoldListFont() {
    LOGFONTA font{};
    GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    return UniqueGdiObject(CreateFontIndirectA(&font));
}

// Lines cannot be clicked; the scroll bars still work.
LRESULT CALLBACK SwallowClicks(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) return 0;
    const auto listBoxProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(list, GWLP_USERDATA));
    return CallWindowProcA(listBoxProc, list, message, wParam, lParam);
}

void SubclassLines(HWND list) {
    const LONG_PTR listBoxProc =
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowClicks));
    SetWindowLongPtrA(list, GWLP_USERDATA, listBoxProc);
}

bool SameDate(const LocalDateTime& a, const LocalDateTime& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

void ArmMidnightRefresh(HWND dialog) {
    const UINT untilRefreshMs =
        SameDate(LocalNow(), StateOf(dialog).madeOn)
            ? static_cast<UINT>(SecondsToMidnight(CalendarNow()) + kMidnightGraceSeconds) * 1000
            : 0;
    SetTimer(dialog, kMidnightTimer, untilRefreshMs, nullptr);
}

void StartFlashing(HWND dialog, UINT everyMs) {
    StateOf(dialog).flashCount = 0;
    SetTimer(dialog, kFlashTimer, everyMs, nullptr);
}

BOOL OnInitDialog(HWND dialog, const AlertRequest& request) {
    auto state = std::make_unique<AlertState>();
    state->current = &request.current;
    state->placement = request.topmost ? HWND_TOPMOST : HWND_TOP;
    state->onClosed = request.onClosed;
    state->onMidnight = request.onMidnight;
    state->boldFont = MakeBoldListFont();
    state->madeOn = LocalNow();
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state.release()));
    request.current.Window = dialog;

    GreyCloseItem(dialog);
    SetWindowTextA(dialog, AlertCaption(request.lines.size()).c_str());
    AddLines(LinesOf(dialog), request.lines);
    SetWindowPos(dialog, StateOf(dialog).placement, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    // Set on the window rather than its class, so message boxes keep theirs.
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_NOTIFIER_ACTIVE));
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    ArmMidnightRefresh(dialog);
    SetTimer(dialog, kRaiseTimer, kRaiseEveryMs, nullptr);
    StartFlashing(dialog, kFirstFlashMs);

    SubclassLines(LinesOf(dialog));
    ShowWindow(dialog, SW_SHOW);
    return TRUE;
}

void OnFlashTimer(HWND dialog) {
    AlertState& state = StateOf(dialog);
    if (++state.flashCount >= kFlashTicks) {
        KillTimer(dialog, kFlashTimer);
        FlashWindow(dialog, FALSE);
    } else {
        FlashWindow(dialog, TRUE);
    }
}

void OnRaiseTimer(HWND dialog) {
    SetWindowPos(dialog, StateOf(dialog).placement, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    FlashWindow(dialog, TRUE);
    StartFlashing(dialog, kRaisedFlashMs);
}

void OnMidnightTimer(HWND dialog) {
    KillTimer(dialog, kMidnightTimer);
    // Read first: closing the window frees its state, the hook with it.
    const AlertHook onMidnight = StateOf(dialog).onMidnight;
    CloseAlert(dialog);
    if (onMidnight) onMidnight();
}

BOOL OnTimer(HWND dialog, UINT_PTR timer) {
    switch (timer) {
        case kFlashTimer:
            OnFlashTimer(dialog);
            break;
        case kRaiseTimer:
            OnRaiseTimer(dialog);
            break;
        case kMidnightTimer:
            OnMidnightTimer(dialog);
            break;
    }
    return TRUE;
}

// Never a message box while a line is drawn: the box's own message loop
// would run in the middle of the painting, the list would be painted again
// under it and each line failing again would open one more box. The box
// opens from the message loop once the painting is done.
void ReportDrawingProblemLater(HWND dialog, AlertState& state, const char* problem) {
    if (state.drawingProblem || state.drawingProblemOpen) return;
    state.drawingProblem = problem;
    PostMessageA(dialog, kShowDrawingProblemMessage, 0, 0);
}

void ShowDrawingProblem(HWND dialog) {
    AlertState& state = StateOf(dialog);
    if (!state.drawingProblem) return;
    const char* const problem = std::exchange(state.drawingProblem, nullptr);
    state.drawingProblemOpen = true;
    MessageBoxA(nullptr, problem, kGenericErrorCaption, MB_ICONERROR);
    // The box has no owner: OK or midnight may have closed the alert meanwhile.
    if (AlertState* const stillOpen = StateIfOpen(dialog)) stillOpen->drawingProblemOpen = false;
}

// A list box whose extent changes gives its horizontal scroll bar only the
// new range; the bar keeps its page, which it had cut down to the old,
// smaller range. So every wider line drawn made the bar appear, and the list,
// laying out its bars again, hid it once more when the lines still fitted:
// its frame laid out and drawn twice for each new widest line in view, six
// times in the first painting of a week of a large file. Given the new range
// and the list's width as its page together first, as the list box gives them
// when it lays out its bars, the bar stays hidden while the lines fit.
void SetHorizontalExtent(HWND list, int extent) {
    RECT client{};
    if (extent > 0 && GetClientRect(list, &client) && extent <= client.right) {
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_RANGE | SIF_PAGE;
        bar.nMax = extent - 1;
        bar.nPage = static_cast<UINT>(client.right);
        SetScrollInfo(list, SB_HORZ, &bar, TRUE);
    }
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

// The scrollable width follows the widest line drawn so far, measured in the
// list's own font.
void WidenForLine(HWND dialog, HWND list, AlertState& state, const std::string& line) {
    const WindowDc listDc(list);
    if (!listDc.get()) {
        ReportDrawingProblemLater(dialog, state, kNoListDcText);
        return;
    }
    SIZE size{};
    if (!GetTextExtentPoint32A(listDc.get(), line.c_str(), static_cast<int>(line.size()), &size)) {
        ReportDrawingProblemLater(dialog, state, kMeasureFailedText);
        return;
    }
    if (size.cx > state.widestLine) {
        state.widestLine = size.cx;
        SetHorizontalExtent(list, HorizontalExtentFor(size.cx));
    }
}

void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const std::string line = ListBoxLine(item.hwndItem, item.itemID);
    SetBkColor(item.hDC, GetSysColor(COLOR_BTNFACE));

    TEXTMETRICA metrics{};
    GetTextMetricsA(item.hDC, &metrics);
    const int y = (item.rcItem.top + item.rcItem.bottom - metrics.tmHeight) / 2;
    const int x = LOWORD(GetDialogBaseUnits()) / 4;  // one horizontal dialog unit

    AlertState& state = StateOf(dialog);
    const SelectedObject bold(item.hDC, state.boldFont.get());
    WidenForLine(dialog, item.hwndItem, state, line);

    const Rgb colour = ColourOf(EmphasisOf(line));
    SetTextColor(item.hDC, RGB(colour.Red, colour.Green, colour.Blue));
    ExtTextOutA(item.hDC, x, y, ETO_CLIPPED | ETO_OPAQUE, &item.rcItem, line.c_str(),
                static_cast<UINT>(line.size()), nullptr);
}

INT_PTR OnCtlColorListBox(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

void OnNcDestroy(HWND dialog) {
    std::unique_ptr<AlertState> owned(&StateOf(dialog));
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
    if (owned->current->Window == dialog) owned->current->Window = nullptr;
}

INT_PTR CALLBACK AlertProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog, *reinterpret_cast<const AlertRequest*>(lParam));
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK) return FALSE;  // Escape and the close box do nothing
            CloseAlert(dialog);
            return TRUE;
        case WM_TIMER:
            return OnTimer(dialog, wParam);
        case WM_CTLCOLORLISTBOX:
            return OnCtlColorListBox(reinterpret_cast<HDC>(wParam));
        case WM_DRAWITEM:
            OnDrawItem(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case kShowDrawingProblemMessage:
            ShowDrawingProblem(dialog);
            return TRUE;
        case WM_NCDESTROY:
            if (GetWindowLongPtrA(dialog, DWLP_USER)) OnNcDestroy(dialog);
            return FALSE;
    }
    return FALSE;
}

}  // namespace

bool ShowAlert(CurrentAlert& current, const std::vector<std::string>& lines, bool topmost,
               AlertHook onClosed, AlertHook onMidnight) {
    const AlertRequest request{current, lines, topmost, onClosed, onMidnight};
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ALERT), nullptr,
                              AlertProc, reinterpret_cast<LPARAM>(&request)) != nullptr;
}

void CloseAlert(HWND window) {
    if (!IsWindow(window)) return;
    KillTimer(window, kFlashTimer);
    KillTimer(window, kRaiseTimer);
    KillTimer(window, kMidnightTimer);
    // Read before DestroyWindow: destroying the window frees its state
    // (WM_NCDESTROY), the hook with it.
    const AlertHook onClosed = StateOf(window).onClosed;
    DestroyWindow(window);
    if (onClosed) onClosed();
}

void RearmAlertMidnightRefresh(const CurrentAlert& current) {
    if (current.Window) ArmMidnightRefresh(current.Window);
}
