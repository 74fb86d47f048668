#include "event_dump_command.h"

#include <windows.h>

#include <shellapi.h>

#include <sstream>
#include <string>

#include "atomic_file.h"
#include "event_dump.h"
#include "program_directory.h"
#include "utf8_message_box.h"
#include "wide_text.h"

namespace {
constexpr wchar_t kOpenVerb[] = L"open";
constexpr char kWriteFailedCaption[] = "Event 'Quillon Error";
constexpr char kWriteFailedText[] = "Could not write the event dump to\r\n";

void OpenInTextViewer(const std::string& path) {
    ShellExecuteW(nullptr, kOpenVerb, WideFromUtf8(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
}  // namespace

void WriteAndOpenEventDump(const EventDatabase& database) {
    const std::string path = ProgramDirectory() + kEventDumpFileName;
    std::ostringstream report;
    WriteEventDump(database, report);
    // A report that could not be written is said so, rather than opening an
    // older report from the same place as if it were this one.
    if (!WriteFileAtomically(path, report.str())) {
        const std::string text = kWriteFailedText + path + "\r\n" + LastWriteFailureReason();
        MessageBoxUtf8(nullptr, text, kWriteFailedCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    OpenInTextViewer(path);
}
