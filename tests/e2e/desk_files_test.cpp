// The main program given an events file it cannot use as it is: far larger
// than any user's, with a line of a megabyte, with NUL bytes, with a folder
// in its place, or held open by another program. Whatever it finds, it must
// either start cleanly or end with a message, never crash or hang, and never
// rewrite the events file or lose the backup: both are compared byte for byte
// and by their times of last writing, also after the user has left by Done.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "captions.h"
#include "child_process.h"
#include "desk/resource.h"
#include "desk_fixtures.h"
#include "desktop.h"
#include "field_input.h"
#include "file_access_lock.h"
#include "file_bytes.h"
#include "fresh_installation.h"
#include "held_file.h"
#include "named_mutex.h"
#include "program_folder.h"
#include "raw_registry.h"
#include "running_program.h"
#include "settings_table.h"
#include "stand_in_starts.h"
#include "stored_settings.h"
#include "system_error_text.h"
#include "wide_text.h"

namespace {

// The main menu's "View/Edit Events" and the events editor's controls.

// A backup from before the user's latest change: it lacks an event the
// events file holds (one that holds an event the file lacks is set aside
// before it is refreshed, which the stories using this are not about).
const std::string kOlderBackup = kHeader;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// A literal's bytes, NUL bytes inside it included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// A file's bytes and the time it was last written; nothing when it is not
// there (or is a folder).
struct FileStamp {
    std::string Bytes;
    FILETIME LastWritten{};

    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.Bytes == b.Bytes && CompareFileTime(&a.LastWritten, &b.LastWritten) == 0;
    }
};

std::optional<FileStamp> StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return FileStamp{ReadBytes(path), data.ftLastWriteTime};
}

// Compared without printing fifty megabytes.
::testing::AssertionResult Unchanged(const std::optional<FileStamp>& before,
                                     const std::optional<FileStamp>& after) {
    if (before.has_value() != after.has_value()) {
        return ::testing::AssertionFailure() << (before ? "removed" : "created");
    }
    if (!before) return ::testing::AssertionSuccess();
    if (before->Bytes != after->Bytes) {
        return ::testing::AssertionFailure()
               << "rewritten: " << before->Bytes.size() << " bytes, now " << after->Bytes.size();
    }
    if (!(*before == *after)) return ::testing::AssertionFailure() << "written again";
    return ::testing::AssertionSuccess();
}

// Whether another program could take the events file's lock now, as the
// notifier does before it reads: a message waiting for the user must not
// hold it, or every other reader waits with it.
bool FileAccessLockFree() {
    NamedMutex other(kFileAccessMutexName, false, kFileAccessTimeoutMs);
    return other.Acquire();
}

// Distinct events on one day, in the order the program writes them, until
// the file is `bytes` long: nothing out of the ordinary but its length.
std::string ManyEvents(std::size_t bytes) {
    std::string file = kHeader;
    file.reserve(bytes + 64);
    for (unsigned n = 0; file.size() < bytes; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "N%08u", n);
        file += name;
        file += ",Lee,Birthday,3,7,1970\r\n";
    }
    return file;
}

class DeskFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToFreshInstallation();
        // A later run: the welcome was shown by an earlier one.
        MarkWelcomeShown();
        // The stand-in notes every start of the notifier in the folder.
        ASSERT_TRUE(CopyFileW(WideFromUtf8(QUILLON_HERALD_STAND_IN).c_str(),
                              WideFromUtf8(folder_.Notifier()).c_str(), FALSE));
    }
    void TearDown() override { DeleteUserKey(kSettingsKeyPath); }

    std::string EventsFile() const { return folder_.EventsFile(); }
    std::string BackupFile() const { return folder_.EventsFile() + ".bak"; }

    // The files as the last normal end of the program left them.
    void WriteProtectedFiles(const std::string& events, const std::string& backup) const {
        folder_.WriteEventsFile(events);
        SetFileAttributesW(WideFromUtf8(EventsFile()).c_str(), kProtectedEvents);
        WriteProtectedBackup(backup);
    }
    void WriteProtectedBackup(const std::string& backup) const {
        WriteBytes(BackupFile(), backup);
        SetFileAttributesW(WideFromUtf8(BackupFile()).c_str(), kProtectedBackup);
    }

    bool NotifierStarted() const { return NotifierStartsNoted(folder_) > 0; }

    ProgramFolder folder_;
};

// One hostile events file and what the program must make of it.
struct HostileFile {
    const char* Name;
    std::function<void(const DeskFiles&, const std::string& eventsFile)> Prepare;
    // The start of the text the program ends with; nothing when it starts cleanly.
    std::optional<std::string> EndingText;
    // After a clean start and "Done": whether the backup became a copy of the
    // events file. A file that gave no events has nothing to back up.
    bool BackupRefreshed = true;
};

void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.Name; }

class HostileEventsFile : public DeskFiles, public ::testing::WithParamInterface<HostileFile> {};

void Write(const std::string& path, const std::string& bytes) {
    WriteBytes(path, bytes);
    SetFileAttributesW(WideFromUtf8(path).c_str(), kProtectedEvents);
}

TEST_P(HostileEventsFile, StartsCleanlyOrEndsWithAMessageAndRewritesNothing) {
    const HostileFile& row = GetParam();
    WriteProtectedBackup(kOlderBackup);
    row.Prepare(*this, EventsFile());
    const auto eventsBefore = StampOf(EventsFile());
    const auto backupBefore = StampOf(BackupFile());

    RunningProgram desk(folder_.Desk());
    // Loading fifty megabytes takes a few seconds under Wine; a hang takes for ever.
    constexpr auto kLoadTime = 60s;
    if (row.EndingText) {
        const HWND error = WaitForMessageBox(desk.ProcessId(), kEndingCaption, kLoadTime);
        ASSERT_NE(error, nullptr) << "no message";
        EXPECT_EQ(MessageBoxTextUtf8(error).substr(0, row.EndingText->size()), *row.EndingText);
        EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kMainMenuCaption), nullptr);
        EXPECT_TRUE(FileAccessLockFree()) << "the lock is held while the message waits";
        AnswerMessageBox(error, IDOK);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
        EXPECT_TRUE(Unchanged(backupBefore, StampOf(BackupFile()))) << "the backup";
        EXPECT_FALSE(NotifierStarted());
    } else {
        const HWND menu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption, kLoadTime);
        ASSERT_NE(menu, nullptr) << "no main menu";
        EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kWarningCaption), nullptr);
        PressButton(menu, IDCANCEL);  // Done
        EXPECT_EQ(desk.WaitForExit(kLoadTime), 0ul);
        ASSERT_TRUE(eventsBefore.has_value());
        const auto backupAfter = StampOf(BackupFile());
        ASSERT_TRUE(backupAfter.has_value());
        if (row.BackupRefreshed) {
            EXPECT_TRUE(backupAfter->Bytes == eventsBefore->Bytes) << "the backup is a copy";
        } else {
            EXPECT_TRUE(Unchanged(backupBefore, backupAfter)) << "the backup";
        }
        EXPECT_EQ(GetFileAttributesW(WideFromUtf8(EventsFile()).c_str()), kProtectedEvents);
        EXPECT_TRUE(NotifierStarted());
    }
    EXPECT_TRUE(Unchanged(eventsBefore, StampOf(EventsFile()))) << "the events file";
}

const std::string kOneMegabyteOfX(kMegabyte, 'x');

INSTANTIATE_TEST_SUITE_P(
    , HostileEventsFile,
    ::testing::Values(
        HostileFile{"FiftyMegabytesOfEvents",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, ManyEvents(50 * kMegabyte));
                    },
                    std::nullopt},
        HostileFile{"FiftyMegabytesWithABadLastRecord",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, ManyEvents(50 * kMegabyte) + "Jane,Doe,Birthday,13,1,1970\r\n");
                    },
                    "Bad record in birthdays file (invalid month value found)\r\nLast Name: "
                    "Doe\r\nFirst Name: Jane\r\nInvalid Month: 13"},
        HostileFile{"AFirstNameOfOneMegabyte",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, kTwoEvents + kOneMegabyteOfX + ",Lee,Birthday,3,7,1970\r\n");
                    },
                    std::nullopt},
        HostileFile{"ALineOfOneMegabyteWithoutAComma",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, kTwoEvents + kOneMegabyteOfX + "\r\n");
                    },
                    "Bad record in birthdays file\r\nUnknown File Problem reading first name "
                    "delimiter\r\nFirst Name: " +
                        std::string(255, 'x') + "\r\n"},
        HostileFile{"AHeaderOfOneMegabyte",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, kOneMegabyteOfX + "\r\nAnn,Lee,Birthday,3,7,1970\r\n");
                    },
                    std::nullopt},
        HostileFile{"NulBytesInARecord",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, kHeader + Bytes("A\0n\0n,Lee\0,Birth\0day,3\0,7,1970\r\n"));
                    },
                    std::nullopt},
        HostileFile{"NulBytesInABadRecord",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, kHeader + Bytes("Ann\0,Lee,Birthday,13,1,1970\r\n"));
                    },
                    "Bad record in birthdays file (invalid month value found)\r\nLast Name: "
                    "Lee\r\nFirst Name: Ann"},
        HostileFile{"OneMegabyteOfNulBytes",
                    [](const DeskFiles&, const std::string& path) {
                        Write(path, std::string(kMegabyte, '\0'));
                    },
                    std::nullopt, false},
        HostileFile{"AnEmptyFile",
                    [](const DeskFiles&, const std::string& path) { Write(path, ""); },
                    std::nullopt, false},
        HostileFile{"AFolderInItsPlace",
                    [](const DeskFiles&, const std::string& path) {
                        ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr));
                    },
                    "Could not read the events file\r\n"}),
    [](const ::testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.Name); });

TEST_F(DeskFiles, AnEventsFileHeldByAnotherProgramEndsItAndIsNeitherReplacedNorRestored) {
    WriteProtectedFiles(kTwoEvents, kOlderBackup);
    const auto eventsBefore = StampOf(EventsFile());
    const auto backupBefore = StampOf(BackupFile());
    std::optional<FileStamp> eventsAfter;
    {
        const HeldFile held(EventsFile());
        ASSERT_TRUE(held.IsHeld());
        RunningProgram desk(folder_.Desk());

        const HWND error = WaitForMessageBox(desk.ProcessId(), kEndingCaption);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(MessageBoxTextUtf8(error),
                  "Could not read the events file\r\n" + EventsFile() +
                      "\r\nIt may be in use by another program.\r\nThe file is kept as it was. "
                      "Please try again later.");
        EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kWarningCaption), nullptr)
            << "it is not missing";
        EXPECT_TRUE(FileAccessLockFree()) << "the lock is held while the message waits";
        AnswerMessageBox(error, IDOK);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    }
    EXPECT_TRUE(Unchanged(eventsBefore, StampOf(EventsFile()))) << "the events file";
    EXPECT_TRUE(Unchanged(backupBefore, StampOf(BackupFile()))) << "the backup";
    EXPECT_FALSE(NotifierStarted());
}

TEST_F(DeskFiles, ABackupThatCannotBeRestoredEndsTheProgramAndIsKept) {
    WriteProtectedBackup(kTwoEvents);
    const auto backupBefore = StampOf(BackupFile());
    RunningProgram desk(folder_.Desk());

    const HWND warning = WaitForMessageBox(desk.ProcessId(), kWarningCaption);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(MessageBoxText(warning),
              "Database missing!\r\nCould not find the events file\r\nContinuing with backup "
              "file...");
    {
        // Taken while the warning waits: the copy right after it fails.
        const HeldFile held(BackupFile());
        ASSERT_TRUE(held.IsHeld());
        AnswerMessageBox(warning, IDOK);

        const HWND error = WaitForMessageBox(desk.ProcessId(), kEndingCaption);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(MessageBoxTextUtf8(error),
                  "Could not restore the events file\r\n" + EventsFile() +
                      "\r\nfrom the backup\r\n" + BackupFile() +
                      "\r\nThe backup is kept as it was. Please try again "
                      "later.");
        EXPECT_EQ(FindTopWindow(desk.ProcessId(), kDialogClass, kMainMenuCaption), nullptr)
            << "no going on without the events";
        AnswerMessageBox(error, IDOK);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    }
    EXPECT_FALSE(StampOf(EventsFile()).has_value()) << "no empty events file made";
    EXPECT_TRUE(Unchanged(backupBefore, StampOf(BackupFile()))) << "the backup";
    EXPECT_FALSE(NotifierStarted());

    // Once nothing holds the backup any more, the next start restores it.
    RunningProgram again(folder_.Desk());
    const HWND warningAgain = WaitForMessageBox(again.ProcessId(), kWarningCaption);
    ASSERT_NE(warningAgain, nullptr);
    AnswerMessageBox(warningAgain, IDOK);
    const HWND menu = WaitForShownDialog(again.ProcessId(), kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ReadBytes(EventsFile()), kTwoEvents);
    PressButton(menu, IDCANCEL);
    EXPECT_EQ(again.WaitForExit(10s), 0ul);
}

// The events file is gone and another program holds the backup while the
// main program starts: the backup is there, only busy, and holds the events.
// The warning says so and how to get them back; the program goes on empty
// and, whatever the user saves meanwhile, leaves the backup as it found it.
class ABackupBusyAtStartUp : public DeskFiles, public ::testing::WithParamInterface<bool> {};

TEST_P(ABackupBusyAtStartUp, IsNamedAsInUseAndNeverOverwritten) {
    const bool userAddsAnEvent = GetParam();
    WriteProtectedBackup(kTwoEvents);
    const auto backupBefore = StampOf(BackupFile());
    std::optional<RunningProgram> desk;
    HWND menu = nullptr;
    {
        const HeldFile held(BackupFile());
        ASSERT_TRUE(held.IsHeld());
        desk.emplace(folder_.Desk());
        const HWND warning = WaitForMessageBox(desk->ProcessId(), kWarningCaption);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(MessageBoxTextUtf8(warning),
                  "Database missing!\r\nCould not find the events file (" + EventsFile() +
                      ")\r\nThe backup (" + BackupFile() +
                      ") is there but could not be read: it is in use by another program.\r\n"
                      "Continuing with no events. The backup is kept as it was: to get its events "
                      "back, leave without saving an event, close the other program and start "
                      "again.");
        AnswerMessageBox(warning, IDOK);
        menu = WaitForShownDialog(desk->ProcessId(), kMainMenuCaption);
        ASSERT_NE(menu, nullptr);
    }
    // The other program has let go; the user carries on.
    if (userAddsAnEvent) {
        PressButton(menu, IDC_VIEW_EVENTS);
        const HWND editor = WaitForShownDialog(desk->ProcessId(), "0 Events");
        ASSERT_NE(editor, nullptr);
        ClickAndWait(editor, IDC_SHOW_ENTRY_AREA);
        TypeInto(editor, IDC_FIRST_NAME, "Jane");
        TypeInto(editor, IDC_LAST_NAME, "Doe");
        TypeInto(editor, IDC_DESCRIPTION, "Birthday");
        ClickAndWait(editor, IDC_SAVE_EVENT);
        ASSERT_TRUE(WaitUntil([&] { return WindowText(editor) == "1 Event"; }));
        PressButton(editor, IDC_EDITOR_DONE);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));
    }
    PressButton(menu, IDCANCEL);  // Done
    EXPECT_EQ(desk->WaitForExit(10s), 0ul);
    desk.reset();
    EXPECT_TRUE(Unchanged(backupBefore, StampOf(BackupFile()))) << "the backup";
    EXPECT_EQ(StampOf(EventsFile()).has_value(), userAddsAnEvent);

    if (userAddsAnEvent) {
        // The next run finds the new events file beside the backup that
        // holds other events: before it refreshes the backup it keeps them
        // under a name beside the events file, and says where.
        RunningProgram next(folder_.Desk());
        const HWND menuNext = WaitForShownDialog(next.ProcessId(), kMainMenuCaption);
        ASSERT_NE(menuNext, nullptr);
        PressButton(menuNext, IDCANCEL);
        const HWND kept = WaitForMessageBox(next.ProcessId(), "Event 'Quillon Backup");
        ASSERT_NE(kept, nullptr) << "no word of the earlier backup";
        const std::string keptFile = folder_.File("events (earlier backup).csv");
        EXPECT_EQ(MessageBoxTextUtf8(kept),
                  "The backup\r\n" + BackupFile() +
                      "\r\nheld events that are not in your events file. Before the backup was "
                      "refreshed, they were kept in\r\n" +
                      keptFile +
                      "\r\nTo bring them back, choose \"Import Events From Another Events "
                      "File...\" under \"Import / Export...\" in the main menu.");
        AnswerMessageBox(kept, IDOK);
        EXPECT_EQ(next.WaitForExit(10s), 0ul);
        EXPECT_EQ(ReadBytes(keptFile), kTwoEvents);
        EXPECT_EQ(ReadBytes(BackupFile()), ReadBytes(EventsFile()));
        return;
    }
    // As the warning said: the next start restores the events from the backup.
    RunningProgram again(folder_.Desk());
    const HWND restoring = WaitForMessageBox(again.ProcessId(), kWarningCaption);
    ASSERT_NE(restoring, nullptr);
    EXPECT_EQ(MessageBoxText(restoring),
              "Database missing!\r\nCould not find the events file\r\nContinuing with backup "
              "file...");
    AnswerMessageBox(restoring, IDOK);
    const HWND menuAgain = WaitForShownDialog(again.ProcessId(), kMainMenuCaption);
    ASSERT_NE(menuAgain, nullptr);
    EXPECT_EQ(ReadBytes(EventsFile()), kTwoEvents);
    PressButton(menuAgain, IDCANCEL);
    EXPECT_EQ(again.WaitForExit(10s), 0ul);
}

INSTANTIATE_TEST_SUITE_P(, ABackupBusyAtStartUp, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TheUserAddsAnEvent"
                                                           : "TheUserSavesNothing");
                         });

TEST_F(DeskFiles, ABackupThatCannotBeRefreshedAtTheEndIsReportedAndKept) {
    WriteProtectedFiles(kTwoEvents, kOlderBackup);
    const auto eventsBefore = StampOf(EventsFile());
    const auto backupBefore = StampOf(BackupFile());
    RunningProgram desk(folder_.Desk());
    const HWND menu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    {
        const HeldFile held(BackupFile());
        ASSERT_TRUE(held.IsHeld());
        PressButton(menu, IDCANCEL);  // Done

        const HWND warning = WaitForMessageBox(desk.ProcessId(), kWarningCaption);
        ASSERT_NE(warning, nullptr) << "the failure is not shown";
        EXPECT_EQ(MessageBoxTextUtf8(warning), "Could not refresh the backup\r\n" + BackupFile() +
                                                   "\r\nfrom the events file\r\n" + EventsFile() +
                                                   "\r\nThe events file is kept as it was; the "
                                                   "backup may be out of date.\r\n" +
                                                   SystemErrorText(ERROR_ACCESS_DENIED));
        AnswerMessageBox(warning, IDOK);
        EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    }
    EXPECT_TRUE(Unchanged(eventsBefore, StampOf(EventsFile()))) << "the events file";
    EXPECT_TRUE(Unchanged(backupBefore, StampOf(BackupFile()))) << "the backup";
    EXPECT_FALSE(StampOf(BackupFile() + ".tmp").has_value()) << "nothing left beside it";
    EXPECT_EQ(GetFileAttributesW(WideFromUtf8(EventsFile()).c_str()), kProtectedEvents);
    EXPECT_TRUE(NotifierStarted()) << "the rest of the way out is as always";
}

// Only a file that gave no events and was not saved keeps the backup as it
// was: a list the user emptied is backed up like any other.
TEST_F(DeskFiles, AListTheUserEmptiedStillReachesTheBackup) {
    WriteProtectedFiles(kHeader + "Ann,Lee,Birthday,3,7,1970\r\n", kOlderBackup);
    RunningProgram desk(folder_.Desk());
    const HWND menu = WaitForShownDialog(desk.ProcessId(), kMainMenuCaption);
    ASSERT_NE(menu, nullptr);
    PressButton(menu, IDC_VIEW_EVENTS);
    const HWND editor = WaitForShownDialog(desk.ProcessId(), "1 Event");
    ASSERT_NE(editor, nullptr);
    PickRow(editor, IDC_EVENT_LIST, 0);
    PressButton(editor, IDC_DELETE_EVENT);
    const HWND question = WaitForMessageBox(desk.ProcessId(), "Wait");
    ASSERT_NE(question, nullptr);
    AnswerMessageBox(question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(editor) == "0 Events"; }));
    PressButton(editor, IDC_EDITOR_DONE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }));

    PressButton(menu, IDCANCEL);
    EXPECT_EQ(desk.WaitForExit(10s), 0ul);
    EXPECT_EQ(ReadBytes(EventsFile()), kHeader);
    EXPECT_EQ(ReadBytes(BackupFile()), kHeader);
    EXPECT_EQ(GetFileAttributesW(WideFromUtf8(BackupFile()).c_str()), kProtectedBackup);
}

}  // namespace
