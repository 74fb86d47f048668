/*
 * Drives the status line through dialog timers. An error flash bounces between timers 1 and 0,
 * counting its blank gaps in BlinkCount, while timers 2 and 3 bring back the stored status message
 * after a confirmation. Every call finds the line through Editor().Dialog, so the dialog must be
 * open. The colour is chosen from the editor's flags at paint time, which is why ShowText repaints
 * after every change.
 */
#include "editor_status_line.h"

#include "editor_state.h"
#include "editor_texts.h"
#include "event_entry.h"
#include "resource.h"

namespace {
// An error flash runs on timers 0 and 1: 1 shows the text, 0 ends a phase.
constexpr UINT_PTR kFlashPhaseEndTimer = 0;
constexpr UINT_PTR kFlashShowTimer = 1;
constexpr UINT_PTR kUpdatedTimer = 2;
constexpr UINT_PTR kDeletedTimer = 3;

constexpr UINT kFlashShownMs = 400;
constexpr UINT kFlashGapMs = 200;
constexpr UINT kConfirmationMs = 3000;
// Each gap is followed by another show phase, so two gaps give three shown phases in all.
constexpr int kFlashGaps = 2;

HWND StatusLine() { return GetDlgItem(Editor().Dialog, IDC_STATUS_LINE); }

void ShowText(const char* text) {
    const HWND line = StatusLine();
    SetWindowTextA(line, text);
    // The colour depends on the state, which may change while the text stays.
    InvalidateRect(line, nullptr, TRUE);
}

void StartTimer(UINT_PTR timerId, UINT delayMs) {
    SetTimer(Editor().Dialog, timerId, delayMs, nullptr);
}

void ShowFlashText() {
    ShowText(Editor().StatusMessage.c_str());
    StartTimer(kFlashPhaseEndTimer, kFlashShownMs);
}

void EndFlashPhase() {
    EditorState& editor = Editor();
    // Trace: the count is 0 and then 1 at the first two phase ends, each giving a 200 ms blank; at
    // the third it is 2, so it resets to 0 and the text stays, after three 400 ms showings.
    if (editor.BlinkCount >= kFlashGaps) {
        editor.BlinkCount = 0;  // the text stays on show
        return;
    }
    ShowText("");
    StartTimer(kFlashShowTimer, kFlashGapMs);
    ++editor.BlinkCount;
}
}  // namespace

void ShowStatus(const std::string& text) { ShowText(text.c_str()); }

void ShowStoredStatus(const std::string& text) {
    // Stored before showing, so the confirmation timers and the flash bring back this text rather
    // than an older one.
    Editor().StatusMessage = text;
    ShowStatusMessage();
}

void ShowStatusMessage() { ShowText(Editor().StatusMessage.c_str()); }

void FlashError(const std::string& text) {
    EditorState& editor = Editor();
    editor.StatusMessage = text;
    editor.ErrorShown = true;
    MessageBeep(MB_ICONEXCLAMATION);
    ShowText(text.c_str());
    // The first show phase starts almost at once, so the 400 ms count begins through the same path
    // as every later phase.
    StartTimer(kFlashShowTimer, USER_TIMER_MINIMUM);
}

void ClearShownError() {
    EditorState& editor = Editor();
    if (!editor.ErrorShown) return;
    editor.ErrorShown = false;
    // Shows the mode's prompt, not the stored message, which still holds the error text.
    ShowText(editor.EditMode ? editor_text::kUpdateEvent : editor_text::kEnterNewEvent);
}

void ShowUpdatedFor3Seconds(const std::string& text) {
    ShowStatus(text);
    StartTimer(kUpdatedTimer, kConfirmationMs);
}

void ShowDeletedFor3Seconds(const std::string& text) {
    ShowStatus(text);
    StartTimer(kDeletedTimer, kConfirmationMs);
}

bool OnStatusTimer(UINT_PTR timerId) {
    switch (timerId) {
        case kFlashPhaseEndTimer:
        case kFlashShowTimer:
        case kUpdatedTimer:
        case kDeletedTimer:
            break;
        default:
            return false;
    }
    // A SetTimer timer repeats until killed; each handler below starts the next timer itself when
    // one is needed.
    KillTimer(Editor().Dialog, timerId);  // none of them repeats
    switch (timerId) {
        case kFlashShowTimer:
            ShowFlashText();
            break;
        case kFlashPhaseEndTimer:
            EndFlashPhase();
            break;
        case kUpdatedTimer:
            // Clearing Updating lets StatusLineColours stop colouring the line as in edit mode.
            Editor().Updating = false;
            ShowStatusMessage();
            break;
        case kDeletedTimer:
            ShowStatusMessage();
            break;
    }
    return true;
}

HBRUSH StatusLineColours(HWND control, HDC dc) {
    if (control != StatusLine()) return nullptr;
    const EditorState& editor = Editor();
    const StatusColour colour = StatusLineColour(
        editor.ErrorShown, editor.EditMode || editor.Updating, editor.YearHintShown);
    SetTextColor(dc, RGB(colour.Red, colour.Green, colour.Blue));
    SetBkColor(dc, RGB(0, 0, 0));
    // A stock brush: the system owns it, so nothing is created or freed.
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}
