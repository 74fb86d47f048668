#include "write_failure_texts.h"

namespace {
constexpr char kLineEnd[] = "\r\n";
}  // namespace

std::string SaveFailedText(std::string_view failure, std::string_view reason,
                           std::string_view eventsFilePath) {
    std::string text(failure);
    text += kLineEnd;
    if (!reason.empty()) {
        text += reason;
        text += kLineEnd;
    }
    text += eventsFilePath;
    return text;
}

std::string UnwritableFolderText(std::string_view folder, std::string_view reason) {
    std::string text = "Nothing can be saved in the program's folder\r\n";
    text += folder;
    text += kLineEnd;
    if (!reason.empty()) {
        text += reason;
        text += kLineEnd;
    }
    text +=
        "\r\nThe events you enter or change would be lost. Please move the folder, with "
        "the programs and the events file in it, to a place where you can write (such "
        "as your Documents folder) and start the program from there.";
    return text;
}
