/*
 * Clears the settings key and the Run value, then ends any notifier, so a test starts as a new
 * user would.
 */
#include "fresh_installation.h"

#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"

void ResetToFreshInstallation() {
    DeleteUserKey(kSettingsKeyPath);
    DeleteUserValue(kAutostartKeyPath, kAutostartValueName);
    EndAnyRunningNotifier();
}
