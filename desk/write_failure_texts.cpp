/*
 * Builds the texts shown when the events cannot be written: a failed save, or a folder in which
 * nothing can be made. Each line ends with CR LF.
 */
#include "write_failure_texts.h"

namespace {
constexpr char kLineEnd[] = "\r\n";
}  // namespace

std::string SaveFailedText(std::string_view failure, std::string_view reason,
                           std::string_view eventsFilePath) {
    std::string text(failure);
    text += kLineEnd;
    // An empty reason leaves out its line, so the path follows the failure directly.
    if (!reason.empty()) {
        text += reason;
        text += kLineEnd;
    }
    text += eventsFilePath;
    return text;
}

namespace {
std::string NothingCanBeSavedText(std::string_view where, std::string_view folder,
                                  std::string_view reason, std::string_view whatToDo) {
    std::string text = "Nothing can be saved in ";
    text += where;
    text += kLineEnd;
    text += folder;
    text += kLineEnd;
    if (!reason.empty()) {
        text += reason;
        text += kLineEnd;
    }
    // The leading CR LF leaves a blank line between the facts and the advice.
    text += "\r\nThe events you enter or change would be lost. ";
    text += whatToDo;
    return text;
}
}  // namespace

std::string UnwritableFolderText(std::string_view folder, std::string_view reason) {
    // Example: folder C:\Q and no reason give four lines: the sentence, the folder, a blank line,
    // then the warning and the advice.
    return NothingCanBeSavedText(
        "the program's folder", folder, reason,
        "Please move the folder, with the programs and the events file in it, to a place "
        "where you can write (such as your Documents folder) and start the program from "
        "there.");
}

std::string UnwritableEventsFolderText(std::string_view folder, std::string_view reason) {
    // The layout is the same; only the place named and the advice differ.
    return NothingCanBeSavedText("the events file's folder", folder, reason,
                                 "Please make sure that this folder is there and that you can "
                                 "write in it, then start the program again.");
}
