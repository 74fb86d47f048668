/*
 * Tests the settings store against the current user's registry. Each test starts with the settings
 * key deleted. It then writes values, either through the store's own writers or as raw bytes
 * through the raw_registry helpers, reopens the key and checks what the store reads back. The raw
 * helpers go around the code under test, so a test can plant values of the wrong type or size and
 * inspect the exact bytes stored. SettingNamed finds a setting by its stored name in
 * setting::kAllDwordSettings.
 */
#include "settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "program_directory.h"
#include "program_paths.h"
#include "raw_registry.h"

namespace {

using namespace std::string_view_literals;

// Every test starts from a fresh installation: no settings key at all.
class SettingsStoreTest : public testing::Test {
protected:
    // The key is deleted before each test as well as after it, so a run cut short earlier cannot
    // leave values that change a later result. DeleteUserKey throws if the key survives.
    void SetUp() override { DeleteUserKey(kSettingsKeyPath); }
    void TearDown() override { DeleteUserKey(kSettingsKeyPath); }

    // Writes the bytes exactly as given with the given registry type, so a test can plant values
    // that the store would never write itself.
    static void Store(const char* name, DWORD type, std::string_view bytes) {
        StoreRawValue(kSettingsKeyPath, name, type, bytes);
    }
};

// Searches by stored name and throws rather than returning a sentinel, so a misspelt name in a
// table fails the test instead of being compared against some other setting.
const DwordSetting& SettingNamed(std::string_view name) {
    const auto found =
        std::find_if(setting::kAllDwordSettings.begin(), setting::kAllDwordSettings.end(),
                     [&](const DwordSetting& s) { return s.Name == name; });
    if (found == setting::kAllDwordSettings.end()) {
        throw std::runtime_error("no setting named " + std::string(name));
    }
    return *found;
}

TEST_F(SettingsStoreTest, TheFirstOpeningCreatesTheKeyEmpty) {
    ASSERT_FALSE(UserKeyExists(kSettingsKeyPath));
    const RegistryKey key = OpenSettingsKey();
    EXPECT_TRUE(key.IsOpen());
    EXPECT_TRUE(UserKeyExists(kSettingsKeyPath));
    // Opening creates the key but writes nothing into it, so a newly created key holds no version.
    EXPECT_FALSE(IsVersionStored(key));
}

TEST_F(SettingsStoreTest, WithNoKeyEverySettingReadsItsDefault) {
    struct Expected {
        std::string_view name;
        std::uint32_t value;
    };
    // Each entry pairs a stored value name with the value ReadSetting must give when the key has
    // no such value.
    const Expected defaults[] = {
        {"Days In Advance", 7},  {"Hours Betwixt", 2}, {"Start Hour", 8},     {"Stop Hour", 20},
        {"Go 24 Hrs", 1},        {"Notify On Top", 1}, {"Show Tray Icon", 1}, {"Once A Day", 0},
        {"Once A Day Hour", 12}, {"Run Notifier", 1},  {"Sort By Name", 0},   {"Last Notify", 0},
    };
    const RegistryKey key = OpenSettingsKey();
    for (const Expected& e : defaults) {
        EXPECT_EQ(ReadSetting(key, SettingNamed(e.name)), e.value) << e.name;
    }
    EXPECT_EQ(ReadEventsFileName(key), "events.csv");
    DescriptionSet descriptions{"Kept"};
    // With nothing stored, ReadEventDescriptions returns false and must leave the caller's set as
    // it was, which is why the set starts with "Kept".
    EXPECT_FALSE(ReadEventDescriptions(key, descriptions));
    EXPECT_EQ(descriptions, DescriptionSet{"Kept"});
}

TEST_F(SettingsStoreTest, AStoredSettingIsReadBackAndAnUnfittingOneTakesTheDefault) {
    {
        RegistryKey key = OpenSettingsKey();
        // The write sits in its own block, so this handle is closed before the raw stores and the
        // fresh open below.
        ASSERT_TRUE(WriteSetting(key, setting::kDaysInAdvance, 30));
    }
    // Six bytes are more than the 4 a DWORD setting occupies, so the reader falls back to the
    // default of 2.
    Store("Hours Betwixt", REG_SZ, "12345\0"sv);      // a string longer than 4 bytes
    // Four bytes of REG_BINARY are read as the number 6, so only the size decides whether a value
    // fits, not its type.
    Store("Start Hour", REG_BINARY, "\x06\0\0\0"sv);  // 4 bytes of another type
    const RegistryKey key = OpenSettingsKey();
    EXPECT_EQ(ReadSetting(key, setting::kDaysInAdvance), 30u);
    EXPECT_EQ(ReadSetting(key, setting::kHoursBetwixt), 2u);
    EXPECT_EQ(ReadSetting(key, setting::kStartHour), 6u);
}

// Both programs read the nine options with one function, as stored: a flag
// of 2 or a number no clock shows is for each program to make sense of.
TEST_F(SettingsStoreTest, TheNotificationOptionsAreReadAsStored) {
    // With an empty key the result must equal a default-constructed NotifyOptions, so the struct's
    // member initialisers and the settings' defaults must agree.
    EXPECT_EQ(ReadNotifyOptions(OpenSettingsKey()), NotifyOptions{});
    // Values no clock or flag would use (0xFFFFFFFF, a flag of 2, hour 25) check that
    // ReadNotifyOptions passes them through unchanged.
    const NotifyOptions stored{
        .NotifyOnTop = 0,
        .DaysInAdvance = 30,
        .HoursBetwixt = 0xFFFFFFFF,
        .StartHour = 9,
        .StopHour = 21,
        .Go24Hrs = 2,
        .ShowTrayIcon = 0,
        .OnceADay = 1,
        .OnceADayHour = 25,
    };
    {
        RegistryKey key = OpenSettingsKey();
        for (const auto& [setting, value] : {
                 std::pair{setting::kNotifyOnTop, stored.NotifyOnTop},
                 std::pair{setting::kDaysInAdvance, stored.DaysInAdvance},
                 std::pair{setting::kHoursBetwixt, stored.HoursBetwixt},
                 std::pair{setting::kStartHour, stored.StartHour},
                 std::pair{setting::kStopHour, stored.StopHour},
                 std::pair{setting::kGo24Hrs, stored.Go24Hrs},
                 std::pair{setting::kShowTrayIcon, stored.ShowTrayIcon},
                 std::pair{setting::kOnceADay, stored.OnceADay},
                 std::pair{setting::kOnceADayHour, stored.OnceADayHour},
             }) {
            ASSERT_TRUE(WriteSetting(key, setting, value)) << setting.Name;
        }
    }
    EXPECT_EQ(ReadNotifyOptions(OpenSettingsKey()), stored);
    Store("Days In Advance", REG_SZ, "12345\0"sv);  // unfitting: the default
    NotifyOptions unfitting = stored;
    // An unfitting value changes only its own field to that setting's Default; the other eight
    // fields keep their stored values.
    unfitting.DaysInAdvance = setting::kDaysInAdvance.Default;
    EXPECT_EQ(ReadNotifyOptions(OpenSettingsKey()), unfitting);
}

TEST_F(SettingsStoreTest, VersionCountsAsStoredOnlyWhenItFitsEightBytes) {
    struct Case {
        const char* what;
        DWORD type;
        std::string_view bytes;
        bool stored;
    };
    // Data of at most 8 bytes counts as stored whatever its type: "abcdefg\0" is 8 bytes and
    // counts, "abcdefgh\0" is 9 and does not.
    const Case cases[] = {
        {"the version text", REG_SZ, "1.0\0"sv, true},
        {"any text of 8 bytes", REG_SZ, "abcdefg\0"sv, true},
        {"9 bytes", REG_SZ, "abcdefgh\0"sv, false},
        {"a number", REG_DWORD, "\x01\0\0\0"sv, true},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same Version value, so each result depends only on its own
        // case.
        Store("Version", c.type, c.bytes);
        EXPECT_EQ(IsVersionStored(OpenSettingsKey()), c.stored) << c.what;
    }
}

TEST_F(SettingsStoreTest, WritingTheVersionMarksTheFirstRunDone) {
    {
        RegistryKey key = OpenSettingsKey();
        ASSERT_TRUE(WriteVersion(key));
    }
    EXPECT_TRUE(IsVersionStored(OpenSettingsKey()));
    const auto raw = LoadRawValue(kSettingsKeyPath, "Version");
    ASSERT_TRUE(raw);
    // The version is written as ANSI text together with its NUL, 4 bytes in all.
    EXPECT_EQ(raw->bytes, "1.0\0"sv);
}

TEST_F(SettingsStoreTest, TheEventsFilenameNamesTheEventsAndBackupFilesInTheProgramDirectory) {
    Store("Events Filename", REG_SZ, "mine.csv\0"sv);
    const std::string eventsPath = EventsFilePathFromSettings();
    EXPECT_EQ(eventsPath, ProgramDirectory() + "mine.csv");
    // The backup path is the events path with ".bak" appended, not with its extension replaced.
    EXPECT_EQ(BackupFilePathFor(eventsPath), ProgramDirectory() + "mine.csv.bak");
}

// The name is stored in the code page, and the path is UTF-8 like every path.
TEST_F(SettingsStoreTest, AnEventsFilenameInTheCodePageJoinsThePathAsItReads) {
    // The stored bytes are Windows-1252, so the process's ANSI code page is checked first; under
    // another code page the same bytes would decode differently.
    ASSERT_EQ(GetACP(), 1252u) << "the stored bytes are those of Windows-1252";
    Store("Events Filename", REG_SZ, "\xC9v\xE9nements de No\xEBl.csv\0"sv);
    EXPECT_EQ(EventsFilePathFromSettings(), ProgramDirectory() + "Événements de Noël.csv");
}

// Stored through the wide function, a name need not fit the code page: read
// as ANSI it would become "??.csv", which no file can be named.
TEST_F(SettingsStoreTest, AnEventsFilenameInAnyScriptIsKeptAsStored) {
    const std::string names[] = {"日記.csv", "Événements de Noël.csv", "data\\Дни рождения.csv",
                                 "😀.csv"};
    for (const std::string& name : names) {
        StoreUserStringUtf8(kSettingsKeyPath, "Events Filename", name);
        EXPECT_EQ(ReadEventsFileName(OpenSettingsKey()), name);
        EXPECT_EQ(EventsFilePathFromSettings(), ProgramDirectory() + name);
    }
    // Its length is counted in characters, as the wide function stores them.
    const std::string longest = std::string(255, 'x') + "日記.csv";  // 261 characters
    // Dropping two 'x' leaves 259 characters, which fit in 260 together with the NUL. The full 261
    // do not fit and read as the default. Each ideograph takes 3 UTF-8 bytes, so the limit applies
    // to wide characters, not bytes.
    StoreUserStringUtf8(kSettingsKeyPath, "Events Filename", longest.substr(2));
    EXPECT_EQ(ReadEventsFileName(OpenSettingsKey()), longest.substr(2));
    StoreUserStringUtf8(kSettingsKeyPath, "Events Filename", longest);
    EXPECT_EQ(ReadEventsFileName(OpenSettingsKey()), "events.csv");
}

TEST_F(SettingsStoreTest, AnEventsFilenameThatCannotBeUsedGivesTheDefault) {
    // This is 255 'x' plus ".csv", 259 bytes, and 260 once the NUL is counted.
    const std::string longest = std::string(255, 'x') + ".csv";  // 259 characters and a NUL
    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
    };
    // For ANSI data the limit is 260 bytes including the NUL: 259 characters are kept, one more
    // gives the default, an empty name gives the default, and a value without a terminating NUL is
    // still read whole.
    const Case cases[] = {
        {"the longest that fits 260 bytes", longest + '\0', longest},
        {"one character more", 'x' + longest + '\0', "events.csv"},
        {"empty", std::string(1, '\0'), "events.csv"},
        {"stored without its NUL", "mine.csv", "mine.csv"},
    };
    for (const Case& c : cases) {
        Store("Events Filename", REG_SZ, c.bytes);
        EXPECT_EQ(ReadEventsFileName(OpenSettingsKey()), c.name) << c.what;
    }
}

TEST_F(SettingsStoreTest, DescriptionsAreStoredInTheirListFormatAndMergedOnReading) {
    {
        RegistryKey key = OpenSettingsKey();
        ASSERT_TRUE(WriteEventDescriptions(key, {"b", "B"}));
    }
    const auto raw = LoadRawValue(kSettingsKeyPath, "Event Descriptions");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, static_cast<DWORD>(REG_SZ));
    // Each description is followed by a comma, the last one included, in the set's order ("B"
    // before "b"), and the text ends with a NUL.
    EXPECT_EQ(raw->bytes, "B,b,\0"sv);

    Store("Event Descriptions", REG_SZ, ",,Birthday,,Party,\0"sv);
    DescriptionSet descriptions{"Anniversary", "Party"};
    EXPECT_TRUE(ReadEventDescriptions(OpenSettingsKey(), descriptions));
    // Empty items between commas are skipped, and the read merges into the given set instead of
    // replacing it: "Anniversary" stays and "Party" appears once.
    EXPECT_EQ(descriptions, (DescriptionSet{"Anniversary", "Birthday", "Party"}));
}

TEST_F(SettingsStoreTest, DescriptionsOfAnyLengthRoundTrip) {
    DescriptionSet written;
    std::size_t length = 0;
    // Adds descriptions until the list text, each item with its comma, passes 5000 characters, so
    // the round trip covers a value thousands of bytes long.
    for (int i = 0; length < 5000; ++i) {
        std::string description = "Description " + std::to_string(i);
        length += description.size() + 1;
        written.insert(std::move(description));
    }
    {
        RegistryKey key = OpenSettingsKey();
        ASSERT_TRUE(WriteEventDescriptions(key, written));
    }
    DescriptionSet read;
    ASSERT_TRUE(ReadEventDescriptions(OpenSettingsKey(), read));
    EXPECT_EQ(read, written);
}

TEST_F(SettingsStoreTest, AnEmptyDescriptionListIsStoredAsEmptyText) {
    {
        RegistryKey key = OpenSettingsKey();
        ASSERT_TRUE(WriteEventDescriptions(key, {}));
    }
    const auto raw = LoadRawValue(kSettingsKeyPath, "Event Descriptions");
    ASSERT_TRUE(raw);
    // An empty set is written as a lone NUL rather than no value, and reading it back returns true
    // while adding nothing.
    EXPECT_EQ(raw->bytes, "\0"sv);
    DescriptionSet read;
    EXPECT_TRUE(ReadEventDescriptions(OpenSettingsKey(), read));
    EXPECT_TRUE(read.empty());
}

}  // namespace
