#include "program_folder.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "file_bytes.h"
#include "running_program.h"
#include "wide_text.h"

namespace {
constexpr char kNotifierFile[] = "quillon_herald.exe";
constexpr char kDeskFile[] = "quillon_desk.exe";

// The built programs, as the build folder's paths seen from Windows.
const char* const kBuiltPrograms[][2] = {
#ifdef QUILLON_BUILT_HERALD
    {kNotifierFile, QUILLON_BUILT_HERALD},
#endif
#ifdef QUILLON_BUILT_DESK
    {kDeskFile, QUILLON_BUILT_DESK},
#endif
};

// What ships beside the programs.
const char* const kShippedFiles[][2] = {
#ifdef QUILLON_BUILT_HELP_PAGE
    {"quillon_help.html", QUILLON_BUILT_HELP_PAGE},
#endif
};

void CopyInto(const ProgramFolder& folder, const char* name, const char* built) {
    if (!CopyFileW(WideFromUtf8(built).c_str(), WideFromUtf8(folder.File(name)).c_str(), FALSE)) {
        throw std::runtime_error(std::string("cannot copy ") + built);
    }
}

// The main program leaves the events file and its backup read-only, which
// would keep them, and so the folder, from being removed.
void MakeFilesRemovable(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}
}  // namespace

ProgramFolder::ProgramFolder(std::string_view label) : folder_(label) {
    for (const auto& [name, built] : kBuiltPrograms)
        CopyInto(*this, name, built);
    for (const auto& [name, built] : kShippedFiles)
        CopyInto(*this, name, built);
}

ProgramFolder::~ProgramFolder() {
    for (const auto& program : kBuiltPrograms)
        EndProcessesOf(File(program[0]));
    MakeFilesRemovable(folder_.Path());
}

std::string ProgramFolder::Notifier() const { return File(kNotifierFile); }
std::string ProgramFolder::Desk() const { return File(kDeskFile); }

void ProgramFolder::WriteEventsFile(std::string_view bytes) const {
    WriteBytes(EventsFile(), bytes);
}
