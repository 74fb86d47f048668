#pragma once
// Sees which file a program asks the shell to open, without starting a
// viewer: for as long as the object lives, the shell's "open" for files with
// the given extension starts the recorder program, which notes the file it
// was given and ends.
//
// Wine's shell reads file associations from the machine's classes only, not
// from the user's, so the association is changed there and put back when the
// object goes. The tests run one at a time, so no other program sees it.

#include <optional>
#include <string>
#include <vector>

// The recorder appends each file it is given, one per line, to this file in
// its own folder.
inline constexpr char kShellOpenRecordFile[] = "shell_opened.txt";

class ShellOpenRecorder {
public:
    // `extension` with its dot, such as ".txt".
    explicit ShellOpenRecorder(std::string extension);
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    // The files the shell was asked to open since the object was made.
    std::vector<std::string> OpenedFiles() const;
    // The same, once every recorder started has noted its file and ended.
    std::vector<std::string> OpenedFilesOnceNoted() const;

private:
    std::string extension_;
    std::optional<std::string> previousClass_;
};
