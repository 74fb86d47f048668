#pragma once
// Seeing and driving the programs' windows from a test, as a user would:
// windows are found by class and caption, controls by their ids, and buttons
// are pressed with the same message a click sends. Everything here works
// across processes.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// Polls `condition` until it holds or `timeout` runs out; its last answer.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// A visible or hidden top-level window of process `processId` (any process
// when 0) with the class and, unless empty, the caption; null when none.
HWND FindTopWindow(DWORD processId, const std::string& className, const std::string& caption = {});

// The same, waiting up to `timeout` for it to appear.
HWND WaitForTopWindow(DWORD processId, const std::string& className,
                      const std::string& caption = {}, std::chrono::milliseconds timeout = 10s);

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int controlId);

// The text of an edit or rich-edit control of another process, which
// GetWindowText does not reach (it returns only a window's own caption).
std::string EditControlText(HWND control);
// The same in UTF-8: a folder named in another script than the code page's
// reads back as it was given.
std::string EditControlTextUtf8(HWND control);

// The lines of a list box in another process.
std::vector<std::string> ListBoxLines(HWND listBox);

// The item texts of a list or combo box in another process, asked with its
// count, text-length and text messages (LB_... or CB_...).
std::vector<std::string> ItemTexts(HWND control, UINT countMessage, UINT lengthMessage,
                                   UINT textMessage);

// ANSI text of a UTF-16 string.
std::string Narrow(const std::wstring& wide);

// How many pixels of the window's place on the screen show exactly `colour`
// (whatever covers the window there counts too).
int ScreenPixelsOfColour(HWND window, COLORREF colour);

// Presses a button without waiting for what it opens (it may be a modal box).
void PressButton(HWND dialog, int buttonId);

// Waits until the thread of `button` has handled every message posted to it
// before this call, which it handles in order: a sign that what they asked
// for is done, or was refused. It posts a press of the button's look (not a
// click) and waits until the button shows it, then undoes it. False when the
// button went, or did not show it in time.
bool PostedMessagesHandled(HWND button);

// A dialog of process `processId` with this caption, once it shows. A dialog
// can be found as soon as it exists, before its controls are made and filled
// in; it shows once they are.
HWND WaitForShownDialog(DWORD processId, const std::string& caption,
                        std::chrono::milliseconds timeout = 10s);

// A message box of process `processId` with this caption, once it shows.
HWND WaitForMessageBox(DWORD processId, const std::string& caption,
                       std::chrono::milliseconds timeout = 10s);
std::string MessageBoxText(HWND messageBox);
// The same in UTF-8, for a message that shows a path: the programs show
// those through the wide function, so that a folder in any script shows.
std::string MessageBoxTextUtf8(HWND messageBox);
// Answers a message box with the button IDOK, IDYES or IDNO.
void AnswerMessageBox(HWND messageBox, int buttonId);
