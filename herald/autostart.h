#pragma once
// Starts the notifier when the user logs on: its full path, quoted, is
// written under the per-user Run key at every start, so a copy moved
// elsewhere takes over and an entry of an earlier version, without quotes,
// is brought up to date.

void RegisterAutostart();
