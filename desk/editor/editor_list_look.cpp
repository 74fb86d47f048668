#include "editor_list_look.h"

#include <algorithm>
#include <optional>
#include <string>

#include "entry_dates.h"
#include "gdi_guards.h"

namespace {
// Dialog units of the margin, as a dialog scales with its font.
constexpr int kMarginDialogUnits = 2;
// What the system's own average width is taken from.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetHalfLength = 26;
constexpr int kMonths = 12;
constexpr int kLongestMonth = 31;
// The list draws each row's text a pixel in from the row's start.
constexpr int kRowTextIndent = 1;
constexpr std::size_t kYearDigits = 4;

std::optional<int> Width(HDC dc, const std::string& text) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) {
        return std::nullopt;
    }
    return size.cx;
}

int MarginPixels(HWND list) {
    RECT margin{0, 0, kMarginDialogUnits, 0};
    if (!MapDialogRect(GetParent(list), &margin)) return 0;
    return margin.right;
}

// The brush the list paints its background with, asked of its dialog as the
// list itself asks.
HBRUSH BackgroundBrush(HWND list, HDC dc) {
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(list), WM_CTLCOLORLISTBOX,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(list)));
    return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

// The strip between the border and the client area is the list's frame, so
// the list does not paint it: it gets the list's background here.
void PaintMargin(HWND list) {
    RECT window{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(list, &window) || !GetClientRect(list, &client) ||
        !ClientToScreen(list, &origin)) {
        return;
    }
    const int left = origin.x - window.left;
    const int top = origin.y - window.top;
    const RECT strip{std::max(0, left - MarginPixels(list)), top, left, top + client.bottom};
    const WindowDc dc(list, WindowDc::Area::WholeWindow);
    if (!dc.get()) return;
    FillRect(dc.get(), &strip, BackgroundBrush(list, dc.get()));
}

// The list's own procedure is kept in the list's user data rather than in a
// window property: this procedure sees every message of every fill, and
// under Wine each property read is a round trip to its server, which made
// filling a list of 100,000 rows take a second longer.
WNDPROC PreviousProc(HWND list) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(list, GWLP_USERDATA));
}

LRESULT CALLBACK MarginedListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = PreviousProc(list);
    if (!previous) return DefWindowProcA(list, message, wParam, lParam);
    switch (message) {
        case WM_NCCALCSIZE: {
            const LRESULT result = CallWindowProcA(previous, list, message, wParam, lParam);
            // Both forms of the message start with the client rectangle.
            RECT& client = *reinterpret_cast<RECT*>(lParam);
            client.left = std::min(client.left + MarginPixels(list), client.right);
            return result;
        }
        case WM_NCPAINT: {
            const LRESULT result = CallWindowProcA(previous, list, message, wParam, lParam);
            PaintMargin(list);
            return result;
        }
        case WM_NCDESTROY:
            SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            SetWindowLongPtrA(list, GWLP_USERDATA, 0);
            return CallWindowProcA(previous, list, message, wParam, lParam);
    }
    return CallWindowProcA(previous, list, message, wParam, lParam);
}

RECT RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
}  // namespace

DateColumnWidths MeasureDateColumn(HWND list) {
    const WindowDc dc(list);
    if (!dc.get()) return {};
    const auto font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
    const SelectedObject selected(dc.get(), font ? font : GetStockObject(SYSTEM_FONT));
    DateColumnWidths widths;
    // As the system rounds it for dialog units and a list's tab stops.
    if (const auto alphabet = Width(dc.get(), kAlphabet)) {
        widths.AverageChar = (*alphabet / kAlphabetHalfLength + 1) / 2;
    }
    const auto widest = [&](int& widestSoFar, const std::string& text) {
        if (const auto width = Width(dc.get(), text)) widestSoFar = std::max(widestSoFar, *width);
    };
    for (int month = 1; month <= kMonths; ++month)
        widest(widths.WidestMonth, MonthName(month));
    for (int day = 1; day <= kLongestMonth; ++day)
        widest(widths.WidestDay, std::to_string(day) + ",");
    for (char digit = '0'; digit <= '9'; ++digit)
        widest(widths.WidestYear, std::string(kYearDigits, digit));
    widths.Gap = widths.AverageChar;
    widths.LeastGap = Width(dc.get(), " ").value_or(0);
    RECT inside{};
    GetClientRect(list, &inside);
    // The rows are filled after this, and may bring the scroll bar.
    widths.TextArea = inside.right - GetSystemMetrics(SM_CXVSCROLL) - kRowTextIndent;
    return widths;
}

void GiveListInnerMargin(HWND list) {
    if (!list || PreviousProc(list)) return;
    const LONG_PTR previous = GetWindowLongPtrA(list, GWLP_WNDPROC);
    if (!previous) return;
    SetWindowLongPtrA(list, GWLP_USERDATA, previous);
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MarginedListProc));
    // The frame is measured again, now with the margin.
    SetWindowPos(list, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void KeepLabelOffList(HWND list, HWND label) {
    if (!list || !label) return;
    const RECT listRect = RectInParent(list);
    const RECT labelRect = RectInParent(label);
    const int top = LabelTopBelowList(labelRect.top, listRect.bottom);
    if (top == labelRect.top) return;
    SetWindowPos(label, nullptr, labelRect.left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
