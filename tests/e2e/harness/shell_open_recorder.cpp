/*
 * Points an extension's association in the machine classes at a recorder program, and reads back
 * the file paths that program writes. The constructor saves the extension's previous class and
 * clears any old record. It then writes the recorder class's open command before pointing the
 * extension at that class. The destructor puts the previous class back, or deletes the extension's
 * key when there was none, and removes the recorder class and the record.
 */
#include "shell_open_recorder.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "desktop.h"
#include "running_program.h"

namespace {
constexpr char kRecorderClass[] = "QuillonTestShellOpenRecorder";
const std::string kRecorderProgram = QUILLON_SHELL_OPEN_RECORDER;

// The record lies in the recorder program's folder, cut after its last slash of either kind.
std::string RecordFile() {
    return kRecorderProgram.substr(0, kRecorderProgram.find_last_of("\\/") + 1) +
           kShellOpenRecordFile;
}

// The first call asks only for the size in bytes, NUL included, and the second reads into a buffer
// of that size; the resize cuts at the first NUL. A missing value gives nothing.
std::optional<std::string> DefaultValueOf(const std::string& keyPath) {
    DWORD size = 0;
    if (RegGetValueA(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::string value(size, '\0');
    if (RegGetValueA(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                     value.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.resize(value.find('\0'));
    return value;
}

void SetDefaultValue(const std::string& keyPath, const std::string& text) {
    // The size counts the terminating NUL, as a REG_SZ value holds it.
    if (RegSetKeyValueA(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr, REG_SZ, text.c_str(),
                        static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot set HKCR\\" + keyPath);
    }
}
}  // namespace

ShellOpenRecorder::ShellOpenRecorder(std::string extension)
    : extension_(std::move(extension)), previousClass_(DefaultValueOf(extension_)) {
    // Removes a record left from before, so that only files opened while this object lives are
    // read back.
    DeleteFileA(RecordFile().c_str());
    // The command is written before the extension points at the class, so the class is complete
    // once the shell can reach it; "%1" is the file to open, quoted.
    SetDefaultValue(std::string(kRecorderClass) + "\\shell\\open\\command",
                    "\"" + kRecorderProgram + "\" \"%1\"");
    SetDefaultValue(extension_, kRecorderClass);
}

ShellOpenRecorder::~ShellOpenRecorder() {
    if (previousClass_) {
        RegSetKeyValueA(HKEY_CLASSES_ROOT, extension_.c_str(), nullptr, REG_SZ,
                        previousClass_->c_str(), static_cast<DWORD>(previousClass_->size() + 1));
    } else {
        RegDeleteKeyA(HKEY_CLASSES_ROOT, extension_.c_str());
    }
    // RegDeleteTreeA removes the key's subkeys and values but keeps the key itself, which the next
    // call deletes.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kRecorderClass);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kRecorderClass);
    DeleteFileA(RecordFile().c_str());
}

std::vector<std::string> ShellOpenRecorder::OpenedFilesOnceNoted() const {
    // The build names the program with forward slashes; the system with back.
    std::string program = kRecorderProgram;
    std::replace(program.begin(), program.end(), '/', '\\');
    // Waits until no recorder process runs, so every one started has written its line before the
    // record is read.
    WaitUntil([&] { return ProcessesOf(program).empty(); });
    return OpenedFiles();
}

std::vector<std::string> ShellOpenRecorder::OpenedFiles() const {
    std::vector<std::string> files;
    // A missing record reads as no files.
    std::ifstream record(RecordFile());
    for (std::string line; std::getline(record, line);)
        files.push_back(line);
    return files;
}
