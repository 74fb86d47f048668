#include "program_paths.h"

#include "settings_table.h"

std::string DirectoryOfProgramFile(std::string_view programFilePath) {
    const std::size_t lastBackslash = programFilePath.rfind('\\');
    if (lastBackslash == std::string_view::npos) return ".\\";
    return std::string(programFilePath.substr(0, lastBackslash + 1));
}

std::string EventsFileNameOrDefault(const std::optional<std::string>& storedName) {
    if (!storedName || storedName->empty()) return setting::kDefaultEventsFileName;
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
