#pragma once
// The per-user installation that the installer makes, seen from a test: where
// its files, shortcut and uninstall entry are, running the installer and the
// uninstaller to their end, and removing whatever an installation left.

#include <chrono>
#include <filesystem>
#include <string>

#include "unique_handle.h"

using namespace std::chrono_literals;

// Paths and command lines here are UTF-8.

// The installation folder under the user's local application data.
std::string InstallFolder();
std::string InstalledFile(const std::string& name);
// The main program's shortcut in the user's own Start menu.
std::string StartMenuShortcut();
// The key under HKEY_CURRENT_USER that lists the program in Apps & features.
extern const char kUninstallKeyPath[];

// Starts `commandLine`; its process, not valid when it could not start, and
// its id through `processId` when asked for.
UniqueHandle StartCommandLine(const std::string& commandLine, unsigned long* processId = nullptr);

// Runs `commandLine` and waits for it to end; its exit code. Throws when it
// cannot start or does not end within `timeout` (it is then ended).
unsigned long RunToCompletion(const std::string& commandLine,
                              std::chrono::milliseconds timeout = 60s);

// Ends the programs in `folder` and removes it with everything in it; a
// folder that is not there is skipped.
void RemoveFolder(const std::string& folder);

// Ends the installed programs and removes the installation folder with
// everything in it, the shortcut and the uninstall entry; what is not there
// is skipped.
void RemoveInstallation();
