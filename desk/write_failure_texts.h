#pragma once
// What the main program says when it cannot write where it keeps the events:
// the failure, why (the system's words) and where, and what the user can do.

#include <string>
#include <string_view>

inline constexpr char kWriteFailureCaption[] = "Event 'Quillon Error";

// The events file could not be saved: `failure` (the status line's text),
// then the system's reason, when there is one, and the file's path.
std::string SaveFailedText(std::string_view failure, std::string_view reason,
                           std::string_view eventsFilePath);

// Said once at start-up when nothing can be written in the folder that holds
// the events file: every save would fail.
std::string UnwritableFolderText(std::string_view folder, std::string_view reason);

// Said instead when the events file is kept in a folder of its own (its name
// holds a folder) and nothing can be written there: that folder is missing,
// or may not be written in; moving the program's folder would not help.
std::string UnwritableEventsFolderText(std::string_view folder, std::string_view reason);
