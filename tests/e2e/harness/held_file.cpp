/*
 * Starts the holder on the quoted path; the file counts as held only once the holder's first line
 * is "held".
 */
#include "held_file.h"

HeldFile::HeldFile(const std::string& path)
    : holder_(CommandLineOf(BesideThisProgram("file_holder.exe"), Quoted(path))) {
    held_ = holder_.ReadLine() == "held";
}

HeldFile::~HeldFile() {
    holder_.CloseInput();
    holder_.WaitForExit(5000);
}
