#include "editor_event_list.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "editor_list_look.h"
#include "editor_status_line.h"
#include "editor_texts.h"
#include "event_entry.h"
#include "event_list_rows.h"
#include "gdi_guards.h"
#include "resource.h"

namespace {
// What a row holds on average, for reserving the list's room before a fill.
constexpr int kTypicalRowBytes = 48;
// Distinct texts whose fitted form is remembered during one fill: enough for
// the descriptions and common names that repeat, bounded for the rest.
constexpr std::size_t kRememberedTexts = 4096;

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_EVENT_LIST); }

std::optional<int> MeasuredWidth(HDC dc, std::string_view text) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size)) {
        return std::nullopt;
    }
    return size.cx;
}

// Makes rows measured with the list window's own device context and its
// default font, as the columns were laid out for. Most texts are measured
// not at all (too short to be wider than their column in any character of
// the font, or their own characters' advances cannot add up to it) or once
// (a description or name that repeats): the result is the same as measuring
// every one.
class RowMaker {
public:
    RowMaker(EventsEditor& editor, HWND list) : editor_(editor), dc_(list) {
        advances_.fill(-1);
        TEXTMETRICA metrics{};
        if (dc_.get() && GetTextMetricsA(dc_.get(), &metrics)) {
            widestCharacter_ = metrics.tmMaxCharWidth;
            overhang_ = metrics.tmOverhang;
            ReadAdvances();
        }
    }

    std::string Row(const Event& event) {
        return EventRowText(Fitted(event.FirstName, kNameColumnWidth, names_),
                            Fitted(event.LastName, kNameColumnWidth, names_),
                            Fitted(event.Description, kDescriptionColumnWidth, descriptions_),
                            event.Month, event.Day, event.Year);
    }

private:
    using Remembered = std::unordered_map<std::string, std::string>;

    // The text cut to fit its column; unshortened, and the failure shown,
    // when it cannot be measured.
    std::string Fitted(const std::string& text, int columnWidth, Remembered& remembered) {
        std::string cut = text.substr(0, kMaxFieldLength);
        if (FitsUnmeasured(cut.size(), widestCharacter_, overhang_, columnWidth) ||
            FitsByAdvances(cut, advances_, overhang_, columnWidth)) {
            return cut;
        }
        if (const auto known = remembered.find(cut); known != remembered.end()) {
            return known->second;
        }
        const HDC dc = dc_.get();
        const auto fitted = ShortenToWidth(
            cut, columnWidth, [dc](std::string_view part) { return MeasuredWidth(dc, part); });
        if (!fitted) {
            FlashError(editor_, std::string(editor_text::kMeasureFailed) + " - " +
                                    std::to_string(GetLastError()));
            return cut;
        }
        if (remembered.size() < kRememberedTexts) remembered.emplace(std::move(cut), *fitted);
        return *fitted;
    }

    // Each byte is a character only in a single-byte code page; in any other
    // the advances stay unknown and every text is measured.
    void ReadAdvances() {
        CPINFO codePage{};
        if (!GetCPInfo(CP_ACP, &codePage) || codePage.MaxCharSize != 1) return;
        CharacterAdvances read{};
        if (GetCharWidth32A(dc_.get(), 0, static_cast<UINT>(read.size() - 1), read.data())) {
            advances_ = read;
        }
    }

    EventsEditor& editor_;
    const WindowDc dc_;
    CharacterAdvances advances_;
    int widestCharacter_ = 0;  // unknown: every text is measured
    int overhang_ = 0;
    Remembered names_;
    Remembered descriptions_;
};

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

void EnableForEvents(const EventsEditor& editor) {
    EnableWindow(GetDlgItem(editor.Dialog, IDC_SORT_ORDER), editor.Events.Count() > 1);
    EnableWindow(List(editor.Dialog), TRUE);
}

void FillRows(EventsEditor& editor) {
    const EventDatabase& events = editor.Events;
    const HWND list = List(editor.Dialog);
    // Drawn once at the end rather than once per row, into room taken at once.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(events.Count()),
                 static_cast<LPARAM>(events.Count()) * kTypicalRowBytes);
    {
        RowMaker rows(editor, list);
        for (const Event& event : events.InOrder(editor.Memory.SortByName)) {
            if (!AddRow(list, rows.Row(event))) break;  // the list is full
        }
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, FALSE);
    EnableForEvents(editor);
}

void ShowEventCount(const EventsEditor& editor) {
    SetWindowTextA(editor.Dialog, EventCountTitle(editor.Events.Count()).c_str());
}

int TopRow(HWND list) {
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    return top == LB_ERR ? 0 : static_cast<int>(top);
}

// The rows in view stay in view: a row put in or taken out above them moves
// the view with them, as it moves them.
void KeepView(HWND list, int topBefore, int changedRow, int shift) {
    if (changedRow < topBefore) {
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(topBefore + shift), 0);
    } else {
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(topBefore), 0);
    }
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
    ShowEventCount(editor);
}

void ShowAddedEvent(EventsEditor& editor, const Event& added) {
    const int row = editor.Events.IndexOf(added, editor.Memory.SortByName);
    // The first event takes the place of the empty database's note.
    if (row < 0 || editor.Events.Count() == 1) {
        RefillEventList(editor);
        return;
    }
    const HWND list = List(editor.Dialog);
    const int top = TopRow(list);
    const std::string text = RowMaker(editor, list).Row(added);
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(text.c_str()));
    KeepView(list, top, row, +1);
    EnableForEvents(editor);
    ShowEventCount(editor);
}

void ShowRemovedRow(EventsEditor& editor, int row) {
    if (editor.Events.Count() == 0) {
        RefillEventList(editor);
        return;
    }
    const HWND list = List(editor.Dialog);
    const int top = TopRow(list);
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    KeepView(list, top, row, -1);
    EnableForEvents(editor);
    ShowEventCount(editor);
}

int ShownRow(const EventsEditor& editor, const EditedPosition& position) {
    if (position.ByName == editor.Memory.SortByName) return position.Row;
    return editor.Events.IndexInOtherOrder(static_cast<unsigned>(position.Row), position.ByName);
}

int SelectedRow(HWND dialog) {
    const LRESULT row = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void SelectRow(HWND dialog, int row) { SendMessageA(List(dialog), LB_SETCURSEL, row, 0); }
