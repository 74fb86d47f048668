// One notifier check as a whole process (bench/notifier_check) against the
// classic Unix reminder processor `remind` on the same events, each shown
// seven days ahead: wall-clock and processor time, and peak memory against
// the events file's size. The two run in turns, so that whatever else the
// machine is doing falls on both alike; the figures are medians.
//
//   whole_process_comparison NOTIFIER_CHECK [EVENTS [ROUNDS]]
//
// Exits non-zero when the check takes more than a tenth of remind's processor
// time or more memory than 2.5 times the file's size. Processor time is
// what is judged: on a machine doing other work, a process of a few
// milliseconds waits for a processor for about as long again, and that wait
// says nothing of the program.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "event_database.h"
#include "event_file.h"
#include "file_bytes.h"
#include "realistic_events.h"
#include "temp_dir.h"

namespace {

constexpr double kTimeTarget = 0.10;   // of remind's time
constexpr double kMemoryTarget = 2.5;  // times the events file's size
constexpr int kDefaultEvents = 100000;
constexpr int kDefaultRounds = 21;

struct Run {
    double wallMs = 0;
    double userMs = 0;
    double systemMs = 0;
    double peakKiB = 0;  // largest resident set
    std::string output;
};

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; }

// Runs the program to its end with its output in `outputPath`.
Run RunProgram(const std::vector<std::string>& args, const std::string& outputPath) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        std::exit(2);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0].c_str(), status);
        std::exit(2);
    }
    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.userMs = Ms(usage.ru_utime);
    run.systemMs = Ms(usage.ru_stime);
    run.peakKiB = static_cast<double>(usage.ru_maxrss);  // in KiB on Linux
    run.output = ReadBytes(outputPath);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    std::vector<double> wallMs, userMs, systemMs, cpuMs, peakKiB;
    void Add(const Run& run) {
        wallMs.push_back(run.wallMs);
        userMs.push_back(run.userMs);
        systemMs.push_back(run.systemMs);
        cpuMs.push_back(run.userMs + run.systemMs);
        peakKiB.push_back(run.peakKiB);
    }
    void Print(const char* name) const {
        std::printf("%-16s %8.1f %8.1f %8.1f %8.1f %9.0f\n", name, Median(wallMs), Median(cpuMs),
                    Median(userMs), Median(systemMs), Median(peakKiB));
    }
};

std::size_t Lines(const std::string& text) {
    std::size_t lines = 0;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines += end > at ? 1 : 0;  // remind puts a blank line between reminders
    return lines;
}

// Writes the events file, in date order as the main program writes it, and
// the same events for remind. In a process of its own: a child's peak memory
// as the system reports it counts what it shared with its parent before it
// started the program, so this one stays small.
void WriteFilesApart(int count, const std::string& eventsPath, const std::string& remindPath) {
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        WriteBytes(eventsPath, FormatEventsFile(MakeRealisticEvents(count)));
        if (!EventDatabase(eventsPath).Save()) _exit(1);
        WriteBytes(remindPath, RemindLinesFor(ReadEventsFile(eventsPath)));
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cannot write the events files\n");
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: whole_process_comparison NOTIFIER_CHECK [EVENTS [ROUNDS]]\n");
        return 2;
    }
    const std::string check = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : kDefaultEvents;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : kDefaultRounds;

    TempDir folder;
    const std::string eventsPath = folder.File("events.csv");
    const std::string remindPath = folder.File("events.rem");
    const std::string outputPath = folder.File("output.txt");
    WriteFilesApart(count, eventsPath, remindPath);
    const double fileKiB = static_cast<double>(std::filesystem::file_size(eventsPath)) / 1024;

    const std::vector<std::string> ours = {check, eventsPath};
    const std::vector<std::string> remind = {"remind", remindPath};
    const Run ourFirst = RunProgram(ours, outputPath);
    const Run remindFirst = RunProgram(remind, outputPath);
    std::printf("%d events, events file %.0f KiB; this week's sentences: %zu, remind's: %zu\n",
                count, fileKiB, Lines(ourFirst.output), Lines(remindFirst.output));

    Figures ourFigures;
    Figures remindFigures;
    for (int round = 0; round < rounds; ++round) {
        // Each goes first every other round.
        if (round % 2 == 0) ourFigures.Add(RunProgram(ours, outputPath));
        remindFigures.Add(RunProgram(remind, outputPath));
        if (round % 2 == 1) ourFigures.Add(RunProgram(ours, outputPath));
    }

    std::printf("medians of %d runs  wall ms   cpu ms  user ms   sys ms  peak KiB\n", rounds);
    ourFigures.Print("notifier check");
    remindFigures.Print("remind");
    const double ourWall = Median(ourFigures.wallMs);
    const double ourCpu = Median(ourFigures.cpuMs);
    const double ourPeak = Median(ourFigures.peakKiB);
    const double remindWall = Median(remindFigures.wallMs);
    const double remindCpu = Median(remindFigures.cpuMs);
    const double timeRatio = ourCpu / remindCpu;
    const double memoryRatio = ourPeak / fileKiB;
    std::printf("time: notifier check / remind %.3f cpu (target %.2f), %.3f wall\n", timeRatio,
                kTimeTarget, ourWall / remindWall);
    std::printf("memory: notifier check's peak / events file %.2f (target %.1f)\n", memoryRatio,
                kMemoryTarget);
    return timeRatio <= kTimeTarget && memoryRatio <= kMemoryTarget ? 0 : 1;
}
