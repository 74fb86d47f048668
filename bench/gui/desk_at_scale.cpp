// The main program at scale, driven through its windows under Wine as a user
// drives it: for one count of realistic events, the editor's opening, an
// add, an update, a delete and a switch of the order, and the calendar
// export's time and memory, each beside its floor measured in the same run
// (the events file's own rewrite; the program's memory before the export).
// Prints one line of figures per step; scripts/bench-gui runs it and makes
// the table. A benchmark, not a test: it judges nothing.
//
// With "notifier", the running notifier's requested check instead: its
// processor time (all its threads, read from Linux's /proc through Wine's Z:
// drive) from the request to the alert on show; the same events are written
// for the reference tool to REMIND_FILE, which scripts/bench-gui times.
//
//   desk_at_scale EVENTS
//   desk_at_scale notifier EVENTS REMIND_FILE
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "captions.h"
#include "control_message_names.h"
#include "desk/resource.h"
#include "desktop.h"
#include "event_database.h"
#include "event_file.h"
#include "field_input.h"
#include "file_bytes.h"
#include "notifier_check_timer.h"
#include "program_folder.h"
#include "realistic_events.h"
#include "running_program.h"
#include "settings_table.h"
#include "shared_names.h"
#include "stored_settings.h"
#include "wide_text.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kLong = std::chrono::minutes(2);
constexpr char kImportExportCaption[] = "Import / Export";
constexpr char kCalendarDialogCaption[] = "Export Events To Calendar";
constexpr int kRounds = 3;
// A check is over in a few tens of milliseconds, so more of them are cheap,
// and their median is steadier on a machine that other work shares.
constexpr int kNotifierRounds = 9;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Title(int count) { return std::to_string(count) + (count == 1 ? " Event" : " Events"); }

// Private memory of the process, now and at its highest, in MiB.
struct Memory {
    double Now = 0;
    double Peak = 0;
};

Memory MemoryOf(DWORD processId) {
    Memory memory;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return memory;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        memory.Now = static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
        memory.Peak = static_cast<double>(counters.PeakPagefileUsage) / (1024.0 * 1024.0);
    }
    CloseHandle(process);
    return memory;
}

void Report(int events, const char* step, double value, const char* unit, const char* floorName,
            double floor) {
    std::printf("%d\t%s\t%.1f %s\t%s\t%.1f %s\n", events, step, value, unit, floorName, floor,
                unit);
    std::fflush(stdout);
}

HWND OpenMainMenu(std::optional<RunningProgram>& desk, const ProgramFolder& folder) {
    desk.emplace(folder.Desk());
    return WaitForShownDialog(desk->ProcessId(), kMainMenuCaption, kLong);
}

void Leave(std::optional<RunningProgram>& desk, HWND menu) {
    PressButton(menu, IDCANCEL);
    desk->WaitForExit(kLong);
    desk.reset();
}

// Answers the delete question with Yes; returns once the title counts one less.
bool DeleteRow(DWORD processId, HWND editor, int row, int countAfter, double& ms) {
    PickRow(editor, IDC_EVENT_LIST, row);
    PressButton(editor, IDC_DELETE_EVENT);
    const HWND question = WaitForMessageBox(processId, "Wait", kLong);
    if (!question) return false;
    const auto start = Clock::now();
    AnswerMessageBox(question, IDYES);
    const bool done = WaitUntil([&] { return WindowText(editor) == Title(countAfter); }, kLong);
    SendMessageA(editor, WM_NULL, 0, 0);  // its handler has returned
    ms = MsSince(start);
    return done;
}

BOOL CALLBACK FindShownEdit(HWND child, LPARAM found) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// Names the file in the Save dialog's name field, as a user types it.
bool NameFile(HWND save, const std::string& path) {
    HWND field = nullptr;
    EnumChildWindows(save, FindShownEdit, reinterpret_cast<LPARAM>(&field));
    if (!field) return false;
    const std::wstring wide = WideFromUtf8(path);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    return true;
}

int Run(int count) {
    ProgramFolder folder("bench");
    MarkWelcomeShown();
    StoreDword(setting::kSortByName.Name, 0);  // opened in date order each run
    CopyFileW(WideFromUtf8(QUILLON_HERALD_STAND_IN).c_str(),
              WideFromUtf8(folder.Notifier()).c_str(), FALSE);
    const std::vector<Event> events = MakeRealisticEvents(count);
    if (!WriteEventsFile(folder.EventsFile(), events)) return 1;
    // Events equal under the database's keys are held once (a million
    // realistic events hold two such pairs): the title counts what it holds.
    const int held = EventDatabase(folder.EventsFile()).Count();

    // Floor: the events file's own rewrite, as every change does it.
    std::vector<double> rewrites;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        WriteEventsFile(folder.File("floor.csv"), events);
        rewrites.push_back(MsSince(start));
    }
    const double rewrite = Median(rewrites);

    std::optional<RunningProgram> desk;
    HWND menu = OpenMainMenu(desk, folder);
    if (!menu) return 2;
    auto start = Clock::now();
    PressButton(menu, IDC_VIEW_EVENTS);
    const HWND editor = WaitForShownDialog(desk->ProcessId(), Title(held), kLong);
    if (!editor) return 3;
    SendMessageA(editor, WM_NULL, 0, 0);
    Report(count, "open editor", MsSince(start), "ms", "-", 0);
    ClickAndWait(editor, IDC_SHOW_ENTRY_AREA);

    std::vector<double> adds, updates, deletes, sorts;
    for (int round = 0; round < kRounds; ++round) {
        // An event of its own each round, added, updated, deleted.
        SetWholeText(editor, IDC_FIRST_NAME, "Bench" + std::to_string(round));
        SetWholeText(editor, IDC_LAST_NAME, "Mark");
        SetWholeText(editor, IDC_DESCRIPTION, "Birthday");
        PickItem(editor, IDC_MONTH, 5);
        SetWholeText(editor, IDC_YEAR, "1990");
        PickItem(editor, IDC_DAY, 14);
        start = Clock::now();
        ClickAndWait(editor, IDC_SAVE_EVENT);
        adds.push_back(MsSince(start));
        const int row = ChosenRow(editor, IDC_EVENT_LIST);

        DoubleClickRow(editor, IDC_EVENT_LIST, row);
        SetWholeText(editor, IDC_YEAR, "1991");
        start = Clock::now();
        ClickAndWait(editor, IDC_SAVE_EVENT);
        updates.push_back(MsSince(start));

        // The updated event stands where the added one stood.
        double ms = 0;
        if (!DeleteRow(desk->ProcessId(), editor, row, held, ms)) return 4;
        deletes.push_back(ms);

        start = Clock::now();
        ClickAndWait(editor, IDC_SORT_ORDER);
        sorts.push_back(MsSince(start));
    }
    Report(count, "add", Median(adds), "ms", "file rewrite", rewrite);
    Report(count, "update", Median(updates), "ms", "file rewrite", rewrite);
    Report(count, "delete", Median(deletes), "ms", "file rewrite", rewrite);
    Report(count, "switch order", Median(sorts), "ms", "-", 0);
    ClickAndWait(editor, IDC_EDITOR_DONE);
    Leave(desk, menu);

    // The export in a program that has done nothing else.
    menu = OpenMainMenu(desk, folder);
    if (!menu) return 5;
    PressButton(menu, IDC_IMPORT_EXPORT);
    const HWND dialog = WaitForShownDialog(desk->ProcessId(), kImportExportCaption, kLong);
    if (!dialog) return 6;
    const auto result = [dialog] {
        return EditControlText(GetDlgItem(dialog, IDC_IMPORT_EXPORT_RESULT));
    };
    const std::string before = result();
    PressButton(dialog, IDC_EXPORT_CALENDAR);
    const HWND save = WaitForShownDialog(desk->ProcessId(), kCalendarDialogCaption, kLong);
    if (!save || !NameFile(save, folder.File("bench.ics"))) return 7;
    const Memory atStart = MemoryOf(desk->ProcessId());
    start = Clock::now();
    PressButton(save, IDOK);
    if (!WaitUntil([&] { return result() != before; }, kLong)) {
        return 8;
    }
    const double exportMs = MsSince(start);
    const Memory atEnd = MemoryOf(desk->ProcessId());
    Report(count, "export", exportMs, "ms", "file rewrite", rewrite);
    Report(count, "export peak memory", atEnd.Peak, "MiB", "memory before", atStart.Now);
    PressButton(dialog, IDCANCEL);
    WaitUntil([&] { return !IsWindow(dialog); }, kLong);
    Leave(desk, menu);
    return 0;
}
// Read through Wine's Z: drive, which is the Linux root.
std::string LinuxFile(const std::string& path) {
    std::string text;
    const HANDLE file =
        CreateFileA(("Z:" + path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

std::vector<std::string> LinuxFolder(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(("Z:" + path + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.cFileName[0] != '.') names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// The Linux process of the notifier in this Wine prefix: its command line
// names the program, its environment the prefix.
std::string NotifierLinuxPid() {
    char prefix[1024] = {};
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    const std::string wanted = std::string("WINEPREFIX=") + prefix;
    for (const std::string& pid : LinuxFolder("/proc")) {
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (LinuxFile("/proc/" + pid + "/cmdline").find("quillon_herald.exe") ==
            std::string::npos) {
            continue;
        }
        const std::string environment = LinuxFile("/proc/" + pid + "/environ");
        if (environment.find(wanted + '\0') != std::string::npos) return pid;
    }
    return {};
}

// Nanoseconds on a processor of all the process's threads.
double CpuMs(const std::string& pid) {
    double ns = 0;
    for (const std::string& task : LinuxFolder("/proc/" + pid + "/task")) {
        ns += std::atof(LinuxFile("/proc/" + pid + "/task/" + task + "/schedstat").c_str());
    }
    return ns / 1e6;
}

int RunNotifier(int count, const std::string& remindFile) {
    ProgramFolder folder("bench");
    MarkWelcomeShown();
    StoreDword(setting::kDaysInAdvance.Name, 7);
    const std::vector<Event> events = MakeRealisticEvents(count);
    if (!WriteEventsFile(folder.EventsFile(), events)) return 1;
    WriteBytes(remindFile, RemindLinesFor(events));

    RunningProgram notifier(folder.Notifier());
    const HWND hidden = WaitForTopWindow(notifier.ProcessId(), kNotifierWindowClass, {}, kLong);
    if (!hidden) return 2;
    // Its own first check may show an alert: closed, and its timer re-armed.
    WaitUntil(
        [&] {
            if (const HWND alert = FindTopWindow(notifier.ProcessId(), kDialogClass)) {
                if (IsWindowVisible(alert)) SendMessageA(alert, WM_COMMAND, IDOK, 0);
            }
            return CheckArmedForLater(hidden);
        },
        kLong);
    const std::string pid = NotifierLinuxPid();
    if (pid.empty()) return 3;
    const UINT notifyNow = RegisterWindowMessageA(ControlMessageName(ControlMessage::NotifyNow));
    std::vector<double> checks;
    for (int round = 0; round < kNotifierRounds; ++round) {
        const double before = CpuMs(pid);
        PostMessageA(hidden, notifyNow, 0, 0);
        HWND alert = nullptr;
        WaitUntil(
            [&] {
                alert = FindTopWindow(notifier.ProcessId(), kDialogClass);
                return alert && IsWindowVisible(alert);
            },
            kLong);
        if (!alert) return 4;
        SendMessageA(alert, WM_NULL, 0, 0);  // set up and shown
        UpdateWindow(alert);
        checks.push_back(CpuMs(pid) - before);
        SendMessageA(alert, WM_COMMAND, IDOK, 0);
        WaitUntil([&] { return CheckArmedForLater(hidden); }, kLong);
    }
    Report(count, "notifier requested check (cpu)", Median(checks), "ms", "-", 0);
    SendMessageA(hidden, RegisterWindowMessageA(ControlMessageName(ControlMessage::KillNotifier)),
                 0, 1);
    notifier.WaitForExit(kLong);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "notifier") {
        return RunNotifier(std::atoi(argv[2]), argv[3]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: desk_at_scale EVENTS | notifier EVENTS REMIND_FILE\n");
        return 2;
    }
    return Run(std::atoi(argv[1]));
}
