#include "welcome_dialog.h"

#include <lmcons.h>
#include <richedit.h>

#include <cstring>
#include <string>

#include "resource.h"
#include "welcome_text.h"

namespace {
constexpr INT_PTR kClosedResult = 0;
// The text's distance from the box's edges, in dialog units.
constexpr int kTextMarginX = 3;
constexpr int kTextMarginY = 2;

// The whole name, however long: a buffer for the longest name Windows allows,
// grown when the system asks for more.
std::string LogOnUserName() {
    std::string name(UNLEN + 1, '\0');
    DWORD size = static_cast<DWORD>(name.size());
    if (!GetUserNameA(name.data(), &size)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
        name.assign(size, '\0');
        if (!GetUserNameA(name.data(), &size)) return {};
    }
    name.resize(std::strlen(name.c_str()));
    return name;
}

COLORREF ColourRef(const TextColour& colour) { return RGB(colour.Red, colour.Green, colour.Blue); }

void SetCharacterFormat(HWND text, WPARAM scope, bool bold, const TextColour& colour) {
    CHARFORMATA format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BOLD | CFM_COLOR;
    format.dwEffects = bold ? CFE_BOLD : 0;
    format.crTextColor = ColourRef(colour);
    SendMessageA(text, EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
}

void SetAlignment(HWND text, WORD alignment) {
    PARAFORMAT format{};
    format.cbSize = sizeof(format);
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = alignment;
    SendMessageA(text, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

// The run goes at the end of the text, in its own format.
void AppendRun(HWND text, const WelcomeRun& run) {
    // Counted with CR LF as two characters, so never short of the control's
    // own end, and a position past the end puts the caret at the end.
    const WPARAM end = static_cast<WPARAM>(GetWindowTextLengthA(text));
    SendMessageA(text, EM_SETSEL, end, static_cast<LPARAM>(end));
    SetCharacterFormat(text, SCF_SELECTION, run.Bold, run.Colour);
    if (run.StartsLeftAligned) SetAlignment(text, PFA_LEFT);
    SendMessageA(text, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(run.Text));
}

// The greeting is formatted once it is in place: some rich-edit versions give
// text set with WM_SETTEXT their default format rather than one set on the
// empty control beforehand.
void SetGreeting(HWND text, const std::string& greeting) {
    SetWindowTextA(text, greeting.c_str());
    SendMessageA(text, EM_SETSEL, 0, -1);
    SetCharacterFormat(text, SCF_ALL, kGreetingBold, kGreetingColour);
    SetAlignment(text, PFA_CENTER);
}

// Left alone, the control writes from its very edge.
void SetTextMargins(HWND dialog, HWND text) {
    RECT margin{0, 0, kTextMarginX, kTextMarginY};
    RECT area{};
    if (!MapDialogRect(dialog, &margin) || !GetClientRect(text, &area)) return;
    InflateRect(&area, -margin.right, -margin.bottom);
    SendMessageA(text, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
}

BOOL OnInitDialog(HWND dialog) {
    const HWND text = GetDlgItem(dialog, IDC_WELCOME_TEXT);
    SetTextMargins(dialog, text);
    SetGreeting(text, WelcomeGreeting(LogOnUserName()));
    for (const WelcomeRun& run : kWelcomeRuns)
        AppendRun(text, run);
    return TRUE;
}

// Only OK closes the welcome; the Escape key (IDCANCEL) is not handled.
BOOL OnCommand(HWND dialog, int commandId) {
    if (commandId != IDOK) return FALSE;
    EndDialog(dialog, kClosedResult);
    return TRUE;
}

INT_PTR CALLBACK WelcomeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnCommand(dialog, LOWORD(wParam));
    }
    return FALSE;
}
}  // namespace

void ShowWelcome(HINSTANCE instance) {
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_WELCOME), nullptr, WelcomeProc, 0);
}
