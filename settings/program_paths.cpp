#include "program_paths.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "settings_table.h"

namespace {
// Windows takes these names, whatever their extension and in any folder, for
// devices, not files. Opening one as the events file can wait for ever (a
// serial port waits for its line) or write into the void ("NUL").
constexpr std::array<std::string_view, 6> kDeviceNames = {"CON", "PRN",    "AUX",
                                                          "NUL", "CONIN$", "CONOUT$"};
// Followed by one digit.
constexpr std::array<std::string_view, 2> kNumberedDeviceNames = {"COM", "LPT"};

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The last part of the name, up to its first dot or colon, without the
// spaces before them: what Windows compares with the device names.
std::string DeviceNamePart(std::string_view name) {
    const std::size_t lastSeparator = name.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) name.remove_prefix(lastSeparator + 1);
    name = name.substr(0, name.find_first_of(".:"));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return UpperCase(name);
}

bool NamesADevice(std::string_view fileName) {
    const std::string part = DeviceNamePart(fileName);
    if (std::find(kDeviceNames.begin(), kDeviceNames.end(), part) != kDeviceNames.end()) {
        return true;
    }
    return part.size() == 4 && std::isdigit(static_cast<unsigned char>(part[3])) &&
           std::find(kNumberedDeviceNames.begin(), kNumberedDeviceNames.end(),
                     std::string_view(part).substr(0, 3)) != kNumberedDeviceNames.end();
}
}  // namespace

std::string DirectoryOfProgramFile(std::string_view programFilePath) {
    const std::size_t lastBackslash = programFilePath.rfind('\\');
    if (lastBackslash == std::string_view::npos) return ".\\";
    return std::string(programFilePath.substr(0, lastBackslash + 1));
}

std::string EventsFileNameOrDefault(const std::optional<std::string>& storedName) {
    if (!storedName || storedName->empty() || NamesADevice(*storedName)) {
        return setting::kDefaultEventsFileName;
    }
    return *storedName;
}

std::string EventsFilePathIn(std::string_view programDirectory, std::string_view eventsFileName) {
    std::string path(programDirectory);
    path += eventsFileName;
    return path;
}

std::string BackupFilePathFor(std::string_view eventsFilePath) {
    std::string path(eventsFilePath);
    path += kBackupSuffix;
    return path;
}

std::string StartCommandFor(std::string_view programFilePath) {
    std::string command(1, '"');
    command += programFilePath;
    command += '"';
    return command;
}
