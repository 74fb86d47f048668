#pragma once
// The names by which the two programs find each other. Each side compiles the
// same constant, so they cannot drift apart. The file-access lock's name is
// kFileAccessMutexName in file_access_lock.h.

// Class of the notifier's hidden, untitled window; the main program finds the
// window by this class alone.
inline constexpr char kNotifierWindowClass[] = "Ye Olde Hidden Zodaz Orurivod";

// Exists while a notifier runs. No kernel namespace prefix: one per logon session.
inline constexpr char kNotifierRunningMutexName[] = "shmyiryflCbLgMoEoXyFbVuAvLcTiJzPlWzT";

// Exists while a main program runs: its single-instance test.
inline constexpr char kDeskRunningMutexName[] = "tarkwellsEventQuillonAlreadyRunning!";

// The program files, each looked for in the other program's own folder.
inline constexpr char kNotifierFileName[] = "quillon_herald.exe";
inline constexpr char kDeskFileName[] = "quillon_desk.exe";

// The notifier's automatic start entry: this value under this key of
// HKEY_CURRENT_USER holds the notifier's full path in double quotes (earlier
// versions wrote it without them).
inline constexpr char kAutostartKeyPath[] = "software\\microsoft\\windows\\currentversion\\run";
inline constexpr char kAutostartValueName[] = "Brindlemark Software Zodaz Orurivod";
