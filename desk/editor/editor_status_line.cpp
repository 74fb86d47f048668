/*
 * Drives the status line through Windows timers on the dialog. Plain and stored messages are shown
 * at once, while the error flash and the three-second confirmations are sequences that
 * OnStatusTimer moves on as each one-shot timer fires. The stored message in EditorMemory is what
 * every timed sequence falls back to. The editor's ErrorShown, EditMode and Updating flags and the
 * year-hint flag pick the colour that StatusLineColours paints.
 */
#include "editor_status_line.h"

#include "editor_texts.h"
#include "resource.h"
#include "status_line_colour.h"

namespace {
// An error flash runs on timers 0 and 1: 1 shows the text, 0 ends a phase.
constexpr UINT_PTR kFlashPhaseEndTimer = 0;
constexpr UINT_PTR kFlashShowTimer = 1;
constexpr UINT_PTR kUpdatedTimer = 2;
constexpr UINT_PTR kDeletedTimer = 3;

// One flash is three 400 ms shows split by two 200 ms blanks, about 1.6 s in all.
constexpr UINT kFlashShownMs = 400;
constexpr UINT kFlashGapMs = 200;
constexpr UINT kConfirmationMs = 3000;
constexpr int kFlashGaps = 2;

HWND StatusLine(const EventsEditor& editor) { return GetDlgItem(editor.Dialog, IDC_STATUS_LINE); }

void ShowText(const EventsEditor& editor, const char* text) {
    const HWND line = StatusLine(editor);
    SetWindowTextA(line, text);
    // The colour depends on the state, which may change while the text stays.
    InvalidateRect(line, nullptr, TRUE);
}

void StartTimer(const EventsEditor& editor, UINT_PTR timerId, UINT delayMs) {
    SetTimer(editor.Dialog, timerId, delayMs, nullptr);
}

void ShowStatusMessage(const EventsEditor& editor) {
    ShowText(editor, editor.Memory.StatusMessage.c_str());
}

void ShowFlashText(const EventsEditor& editor) {
    // Each show phase reads the stored message again, so a message stored during a flash is the
    // one that blinks on.
    ShowStatusMessage(editor);
    StartTimer(editor, kFlashPhaseEndTimer, kFlashShownMs);
}

void EndFlashPhase(EventsEditor& editor) {
    // BlinkCount counts the blanks already shown. At 0 and 1 another blank follows. At 2 the third
    // show was the last, and the count resets for the next flash.
    if (editor.BlinkCount >= kFlashGaps) {
        editor.BlinkCount = 0;  // the text stays on show
        return;
    }
    ShowText(editor, "");
    StartTimer(editor, kFlashShowTimer, kFlashGapMs);
    ++editor.BlinkCount;
}
}  // namespace

void ShowStatus(EventsEditor& editor, const std::string& text) { ShowText(editor, text.c_str()); }

void ShowStoredStatus(EventsEditor& editor, const std::string& text) {
    editor.Memory.StatusMessage = text;
    ShowStatusMessage(editor);
}

void FlashError(EventsEditor& editor, const std::string& text) {
    editor.Memory.StatusMessage = text;
    editor.ErrorShown = true;
    MessageBeep(MB_ICONEXCLAMATION);
    ShowText(editor, text.c_str());
    // The first show phase replaces this text at once and starts the 400 ms timing.
    // USER_TIMER_MINIMUM brings that phase as soon as Windows allows.
    StartTimer(editor, kFlashShowTimer, USER_TIMER_MINIMUM);
}

void ClearShownError(EventsEditor& editor) {
    if (!editor.ErrorShown) return;
    editor.ErrorShown = false;
    // Only an error on show is replaced; otherwise the line keeps whatever it holds.
    ShowText(editor, editor.EditMode ? editor_text::kUpdateEvent : editor_text::kEnterNewEvent);
}

void ShowUpdatedFor3Seconds(EventsEditor& editor, const std::string& text) {
    ShowStatus(editor, text);
    StartTimer(editor, kUpdatedTimer, kConfirmationMs);
}

void ShowDeletedFor3Seconds(EventsEditor& editor, const std::string& text) {
    ShowStatus(editor, text);
    StartTimer(editor, kDeletedTimer, kConfirmationMs);
}

// The first switch returns false for any other timer so the dialog can handle it. SetTimer timers
// fire again and again until killed, which is why each one is killed before it is handled.
bool OnStatusTimer(EventsEditor& editor, UINT_PTR timerId) {
    switch (timerId) {
        case kFlashPhaseEndTimer:
        case kFlashShowTimer:
        case kUpdatedTimer:
        case kDeletedTimer:
            break;
        default:
            return false;
    }
    KillTimer(editor.Dialog, timerId);  // none of them repeats
    switch (timerId) {
        case kFlashShowTimer:
            ShowFlashText(editor);
            break;
        case kFlashPhaseEndTimer:
            EndFlashPhase(editor);
            break;
        case kUpdatedTimer:
            // Clearing Updating drops the cyan colour unless edit mode keeps it. The deleted
            // confirmation has no such flag to clear.
            editor.Updating = false;
            ShowStatusMessage(editor);
            break;
        case kDeletedTimer:
            ShowStatusMessage(editor);
            break;
    }
    return true;
}

HBRUSH StatusLineColours(const EventsEditor& editor, HWND control, HDC dc) {
    if (control != StatusLine(editor)) return nullptr;
    // An error gives red, then editing or updating gives cyan, then the year hint gives yellow,
    // else green, each time on black.
    const StatusColour colour = StatusLineColour(
        editor.ErrorShown, editor.EditMode || editor.Updating, editor.Memory.YearHintShown);
    SetTextColor(dc, RGB(colour.Red, colour.Green, colour.Blue));
    SetBkColor(dc, RGB(0, 0, 0));
    // A stock brush: the system owns it, so nothing is created or freed.
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}
