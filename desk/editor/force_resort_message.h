#pragma once
// The main program's own registered message: the events editor sends it to
// itself after each event it adds or deletes, and refills its list on it.
// The notifier does not know it.

#include <windows.h>

inline constexpr char kForceResortMessageName[] = "bdayquillon_forcederesort";

// Registered on first use; 0 when the registration failed.
UINT ForceResortMessageId();
