#pragma once
// Reading and writing the settings under the per-user settings key. Nothing
// is cached: each use opens the key, reads or writes, and closes it, and a
// value that cannot be read takes its default.

#include <cstdint>
#include <string>

#include "event_descriptions.h"
#include "notify_options.h"
#include "registry_key.h"
#include "settings_table.h"

// The settings key, created empty by its first opening.
RegistryKey OpenSettingsKey();

// The stored value, or the setting's default when it cannot be read.
std::uint32_t ReadSetting(const RegistryKey& key, const DwordSetting& setting);
bool WriteSetting(RegistryKey& key, const DwordSetting& setting, std::uint32_t value);

// The nine notification options, each read once, in the table's order; one
// that cannot be read takes its default.
NotifyOptions ReadNotifyOptions(const RegistryKey& key);

// Whether "Version" is stored; false means this is the first run.
bool IsVersionStored(const RegistryKey& key);
bool WriteVersion(RegistryKey& key);

// "Events Filename" as UTF-8, or "events.csv". Read through the wide
// function: a name in any script is kept as it was stored.
std::string ReadEventsFileName(const RegistryKey& key);

// The events file's full path, as UTF-8: the program directory followed by
// the stored name. Opens the settings key for the read.
std::string EventsFilePathFromSettings();

// Adds the stored descriptions to `descriptions`; leaves it as it was and
// returns false when "Event Descriptions" cannot be read.
bool ReadEventDescriptions(const RegistryKey& key, DescriptionSet& descriptions);
bool WriteEventDescriptions(RegistryKey& key, const DescriptionSet& descriptions);
