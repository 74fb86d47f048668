#pragma once
// Every end-to-end test starts as a new user would: no settings, no
// automatic start value and no notifier running in the session. A notifier
// left from elsewhere (the prefix starts the one its Run value names) would
// make the test's own copy end at once as a second notifier.

void ResetToFreshInstallation();
