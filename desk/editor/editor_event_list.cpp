#include "editor_event_list.h"

#include <string>

#include "editor_status_line.h"
#include "editor_list_look.h"
#include "editor_texts.h"
#include "event_entry.h"
#include "event_list_rows.h"
#include "force_resort_message.h"
#include "gdi_guards.h"
#include "resource.h"

namespace {
HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_EVENT_LIST); }

std::optional<int> MeasuredWidth(HDC dc, std::string_view text) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size)) {
        return std::nullopt;
    }
    return size.cx;
}

// The text cut to fit its column; unshortened, and the failure shown, when
// it cannot be measured.
std::string FittedToColumn(EventsEditor& editor, HDC dc, const std::string& text,
                           int columnWidth) {
    const std::string cut = text.substr(0, kMaxEntryLength);
    const auto fitted = ShortenToWidth(
        cut, columnWidth, [dc](std::string_view part) { return MeasuredWidth(dc, part); });
    if (fitted) return *fitted;
    FlashError(editor,
               std::string(editor_text::kMeasureFailed) + " - " + std::to_string(GetLastError()));
    return cut;
}

// Measured with the list window's own device context and its default font,
// as the columns were laid out for.
std::string RowOf(EventsEditor& editor, HDC dc, const Event& event) {
    return EventRowText(FittedToColumn(editor, dc, event.FirstName, kNameColumnWidth),
                        FittedToColumn(editor, dc, event.LastName, kNameColumnWidth),
                        FittedToColumn(editor, dc, event.Description, kDescriptionColumnWidth),
                        event.Month, event.Day, event.Year);
}

bool AddRow(HWND list, const std::string& row) {
    const LRESULT added =
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    return added != LB_ERR && added != LB_ERRSPACE;
}

void ShowNoEvents(HWND dialog) {
    const HWND list = List(dialog);
    for (const char* row : kEmptyDatabaseRows)
        AddRow(list, row);
    EnableWindow(list, FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_SORT_ORDER), FALSE);
}

void FillRows(EventsEditor& editor) {
    const HWND dialog = editor.Dialog;
    const EventDatabase& events = editor.Events;
    const HWND list = List(dialog);
    // Drawn once at the end rather than once per row.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    {
        const WindowDc dc(list);
        for (const Event& event : events.InOrder(editor.Memory.SortByName)) {
            if (!AddRow(list, RowOf(editor, dc.get(), event))) break;  // the list is full
        }
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_SORT_ORDER), events.Count() > 1);
    EnableWindow(list, TRUE);
}
}  // namespace

// The longest month name gets room before its day in the list's own font,
// which may be wider than the columns were laid out for.
void SetListTabStops(HWND dialog) {
    const auto stops = StopsWithRoomForMonths(ListTabStops(LOWORD(GetDialogBaseUnits())),
                                              MeasureDateColumn(List(dialog)));
    SendMessageA(List(dialog), LB_SETTABSTOPS, stops.size(),
                 reinterpret_cast<LPARAM>(stops.data()));
}

void RefillEventList(EventsEditor& editor) {
    const HWND dialog = editor.Dialog;
    SendMessageA(List(dialog), LB_RESETCONTENT, 0, 0);
    if (editor.Events.Count() == 0) {
        ShowNoEvents(dialog);
    } else {
        FillRows(editor);
    }
    SetWindowTextA(dialog, EventCountTitle(editor.Events.Count()).c_str());
}

void ResortEditorList(EventsEditor& editor) {
    const UINT resort = ForceResortMessageId();
    if (resort != 0) {
        SendMessageA(editor.Dialog, resort, 0, 0);
    } else {
        RefillEventList(editor);
    }
}

int SelectedRow(HWND dialog) {
    const LRESULT row = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void SelectRow(HWND dialog, int row) { SendMessageA(List(dialog), LB_SETCURSEL, row, 0); }
