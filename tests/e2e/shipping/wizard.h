#pragma once
// The setup program or the uninstaller as a user meets it: its wizard, a
// dialog whose pages are child dialogs, driven through its buttons, and the
// message boxes it shows on the way. The process is ended when the object
// goes, so no test leaves a wizard open.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "unique_handle.h"

using namespace std::chrono_literals;

class Wizard {
public:
    // Starts `commandLine`; its windows carry `caption` ("Event 'Quillon Setup").
    Wizard(const std::string& commandLine, std::string caption);
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    // The wizard's window once it shows; null when it does not in time.
    HWND WaitForWindow(std::chrono::milliseconds timeout = 20s);
    // A message box of the program, once it shows; null when none does.
    HWND WaitForMessageBox(std::chrono::milliseconds timeout = 20s) const;
    // Waits until the page showing has a control whose text holds `part`.
    bool WaitForPageWith(const std::string& part, std::chrono::milliseconds timeout = 30s) const;
    // Every visible control's text on the page showing, one a line, in UTF-8.
    std::string PageText() const;
    // The visible control whose text is `text`; null when none is.
    HWND VisibleControl(const std::string& text) const;
    // The page showing: a dialog inside the wizard's window.
    HWND Page() const;
    // Next, Install, Uninstall or Finish: whatever the main button says.
    void PressMainButton() const;
    // ScreenshotIfAsked once the wizard and its message box, if one shows,
    // have painted all they hold.
    void Screenshot(const std::string& name) const;
    // The exit code once it has ended in time; nothing while it runs.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);

private:
    UniqueHandle process_;
    DWORD processId_ = 0;
    std::string caption_;
    HWND window_ = nullptr;
};

// Saves the whole screen as QUILLON_WIZARD_SHOTS/`name`.png when that
// variable names a folder (of the machine's own file system); else nothing.
void ScreenshotIfAsked(const std::string& name);
