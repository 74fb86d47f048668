/*
 * Binds the settings table to a RegistryKey: each setting is read by name and falls back to its
 * default. The events file path is composed from the program folder and the checked stored name.
 * Callers open the key with OpenSettingsKey and pass it in; only EventsFilePathFromSettings opens
 * its own.
 */
#include "settings_store.h"

#include "program_directory.h"
#include "program_paths.h"

RegistryKey OpenSettingsKey() { return RegistryKey(kSettingsKeyPath, HKEY_CURRENT_USER); }

std::uint32_t ReadSetting(const RegistryKey& key, const DwordSetting& setting) {
    // A missing value, one over four bytes or an unopened key gives the default; one to three
    // bytes are zero-extended.
    return key.ReadDword(setting.Name).value_or(setting.Default);
}

bool WriteSetting(RegistryKey& key, const DwordSetting& setting, std::uint32_t value) {
    return key.WriteDword(setting.Name, value);
}

NotifyOptions ReadNotifyOptions(const RegistryKey& key) {
    return {
        .NotifyOnTop = ReadSetting(key, setting::kNotifyOnTop),
        .DaysInAdvance = ReadSetting(key, setting::kDaysInAdvance),
        .HoursBetwixt = ReadSetting(key, setting::kHoursBetwixt),
        .StartHour = ReadSetting(key, setting::kStartHour),
        .StopHour = ReadSetting(key, setting::kStopHour),
        .Go24Hrs = ReadSetting(key, setting::kGo24Hrs),
        .ShowTrayIcon = ReadSetting(key, setting::kShowTrayIcon),
        .OnceADay = ReadSetting(key, setting::kOnceADay),
        .OnceADayHour = ReadSetting(key, setting::kOnceADayHour),
    };
}

bool IsVersionStored(const RegistryKey& key) {
    // Only presence within the size limit counts; an empty or oversized value reads as not stored,
    // so it looks like a first run.
    return key.ReadValue(setting::kVersionName, setting::kVersionMaxBytes).has_value();
}

bool WriteVersion(RegistryKey& key) {
    return key.WriteString(setting::kVersionName, setting::kVersionText);
}

std::string ReadEventsFileName(const RegistryKey& key) {
    // A name that is missing, empty, too long or a device name falls back to the default name.
    return EventsFileNameOrDefault(
        key.ReadUtf8String(setting::kEventsFilenameName, setting::kEventsFilenameMaxChars));
}

std::string EventsFilePathFromSettings() {
    const RegistryKey key = OpenSettingsKey();
    return EventsFilePathIn(ProgramDirectory(), ReadEventsFileName(key));
}

bool ReadEventDescriptions(const RegistryKey& key, DescriptionSet& descriptions) {
    // Read whatever its length: a list cut short here would be written back
    // without the descriptions that did not fit.
    const std::optional<std::string> stored = key.ReadString(setting::kEventDescriptionsName);
    if (!stored) return false;
    // Merged into what the caller already holds rather than replacing it.
    descriptions.merge(DecodeDescriptions(*stored));
    return true;
}

bool WriteEventDescriptions(RegistryKey& key, const DescriptionSet& descriptions) {
    return key.WriteString(setting::kEventDescriptionsName, EncodeDescriptions(descriptions));
}
