#include "program_folder.h"

#include <windows.h>

#include <stdexcept>

#include "file_bytes.h"
#include "running_program.h"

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
}  // namespace

ProgramFolder::ProgramFolder() {
    for (const auto& [name, built] : kBuiltPrograms) {
        if (!CopyFileA(built, File(name).c_str(), FALSE)) {
            throw std::runtime_error(std::string("cannot copy ") + built);
        }
    }
}

ProgramFolder::~ProgramFolder() {
    for (const auto& program : kBuiltPrograms)
        EndProcessesOf(File(program[0]));
}

std::string ProgramFolder::Notifier() const { return File(kNotifierFile); }
std::string ProgramFolder::Desk() const { return File(kDeskFile); }

void ProgramFolder::WriteEventsFile(std::string_view bytes) const {
    WriteBytes(EventsFile(), bytes);
}
