/*
 * Tests the notification options logic, from stored values through the dialog's fields to what OK,
 * Check Now and Cancel send and store. Stored numbers become field text and are read back; the
 * text is trusted over the stored value only once it has changed. Options are then checked, and
 * the first problem found is reported with its field. StepsForOk compares the saved options with
 * the current ones and yields an ordered list of settings to store and messages for the notifier.
 */
#include "notification_options.h"

#include <gtest/gtest.h>

namespace {

using M = ControlMessage;

// Fills the start hour, stop hour and period, sets Go24Hrs to 0, and leaves every other field at
// its NotifyOptions default.
NotifyOptions BetweenHours(std::uint32_t start, std::uint32_t stop, std::uint32_t hours) {
    NotifyOptions values;
    values.StartHour = start;
    values.StopHour = stop;
    values.HoursBetwixt = hours;
    values.Go24Hrs = 0;
    return values;
}

// Days must lie in 1..364. A period of 0 is rejected even in once-a-day mode. With onlyBetween
// set, the start may be at most 12 and must differ from the stop, the stop may be at most 24, and
// the period must be shorter than the window: 8 to 20 spans 12 hours, so 11 passes and 12 fails,
// while 8 to 24 spans 16, so 15 passes.
TEST(NotificationOptions, ValidationFindsTheFirstProblemAndItsField) {
    struct Case {
        const char* story;
        NotifyOptions values;
        bool onlyBetween;
        std::optional<OptionsField> field;
        std::string_view text;
    };
    // Each set starts from the defaults, which pass validation, and changes one field so that only
    // that rule can fail.
    NotifyOptions days0, days1, days364, days365, hours0, onceADayHours0;
    days0.DaysInAdvance = 0;
    days1.DaysInAdvance = 1;
    days364.DaysInAdvance = 364;
    days365.DaysInAdvance = 365;
    hours0.HoursBetwixt = 0;
    onceADayHours0.OnceADay = 1;
    onceADayHours0.HoursBetwixt = 0;
    const Case cases[] = {
        {"days 0", days0, false, OptionsField::DaysInAdvance, "Invalid value for notify days"},
        {"days 365", days365, false, OptionsField::DaysInAdvance, "Invalid value for notify days"},
        {"days 1", days1, false, std::nullopt, {}},
        {"days 364", days364, false, std::nullopt, {}},
        {"the defaults", NotifyOptions{}, false, std::nullopt, {}},
        {"every 0 hours", hours0, false, OptionsField::HoursBetwixt,
         "Invalid value for notify hours"},
        {"every 0 hours, hidden in once-a-day mode", onceADayHours0, false,
         OptionsField::HoursBetwixt, "Invalid value for notify hours"},
        {"8 to 20 every 11", BetweenHours(8, 20, 11), true, std::nullopt, {}},
        {"8 to 20 every 12", BetweenHours(8, 20, 12), true, OptionsField::HoursBetwixt,
         "Invalid value for notify hours"},
        {"12 to 20: noon is the latest start", BetweenHours(12, 20, 1), true, std::nullopt, {}},
        {"12 to 12", BetweenHours(12, 12, 1), true, OptionsField::StartHour,
         "Invalid value for start notify hour"},
        {"13 to 20", BetweenHours(13, 20, 1), true, OptionsField::StartHour,
         "Invalid value for start notify hour"},
        {"8 to 25", BetweenHours(8, 25, 1), true, OptionsField::StopHour,
         "Invalid value for stop notify hour"},
        {"8 to 24 every 15", BetweenHours(8, 24, 15), true, std::nullopt, {}},
        {"hours not checked while the window is off",
         BetweenHours(13, 12, 30),
         false,
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        const auto problem = FindOptionsProblem(c.values, c.onlyBetween);
        // ASSERT_EQ ends the test on a mismatch, so *c.field below is reached only when a problem
        // was both expected and found.
        ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.story;
        if (!problem) continue;
        EXPECT_EQ(problem->Field, *c.field) << c.story;
        EXPECT_EQ(problem->Text, c.text) << c.story;
    }
}

// Only the first four characters are parsed, so "123456" gives 1234; a leading zero is accepted;
// empty or non-digit text gives no value.
TEST(NotificationOptions, FieldsAreReadFromTheirFirstFourCharacters) {
    EXPECT_EQ(FieldNumber("7"), 7u);
    EXPECT_EQ(FieldNumber("364"), 364u);
    EXPECT_EQ(FieldNumber("123456"), 1234u);
    EXPECT_EQ(FieldNumber("08"), 8u);
    EXPECT_EQ(FieldNumber(""), std::nullopt);
    EXPECT_EQ(FieldNumber("abc"), std::nullopt);
}

TEST(NotificationOptions, FieldsShowTheirValuesSoThatReadingThemBackChangesNothing) {
    EXPECT_EQ(FieldText(7), "7");
    EXPECT_EQ(FieldText(364), "364");
    // The stop-hour field shows the hour minus 12 and StopHourFromField adds 12 back: 20 shows as
    // "8", and a typed 13 gives 25.
    EXPECT_EQ(StopHourFieldText(20), "8");
    EXPECT_EQ(StopHourFieldText(24), "12");
    EXPECT_EQ(StopHourFieldText(12), "0");
    EXPECT_EQ(StopHourFromField(8), 20u);
    EXPECT_EQ(StopHourFromField(13), 25u);
    // Stored values that no field of the dialog could have produced.
    for (const std::uint32_t stop : {0u, 5u, 11u, 20u, 24u, 9999u}) {
        EXPECT_EQ(StopHourFromField(*FieldNumber(StopHourFieldText(stop))), stop) << stop;
    }
    // Each of these values has text short enough for the four-character read, so it round-trips;
    // the all-ones value shows as "-1", as the table below confirms.
    for (const std::uint32_t value : {0u, 1u, 9999u, 0xFFFFFFFFu, 0xFFFFFC19u}) {
        EXPECT_EQ(FieldNumber(FieldText(value)), value) << value;
    }
}

// Opening the dialog shows each stored value and reads it back at once; OK
// must then find nothing changed, however long the stored number.
TEST(NotificationOptions, AFieldStandsForItsStoredValueUntilItsTextChanges) {
    // FieldValue returns the stored value while the text still equals what that value shows.
    // Otherwise it parses the text, adding 12 for the stop-hour field.
    struct Case {
        std::string_view text;
        std::uint32_t stored;
        bool stopHourField;
        std::optional<std::uint32_t> value;
    };
    // Stored 100000 in the stop-hour field shows as 99988; since that text is unchanged, 100000 is
    // kept despite the four-character limit. Typed "9" over stored 20 differs from "8", so it
    // reads as 9 + 12 = 21.
    const Case cases[] = {
        // As the dialog opened.
        {"12345", 12345, false, 12345u},
        {"10000", 10000, false, 10000u},
        {"99988", 100000, true, 100000u},
        {"-1", 0xFFFFFFFFu, false, 0xFFFFFFFFu},
        {"8", 20, true, 20u},
        {"7", 7, false, 7u},
        // Typed over: the first four characters count.
        {"3", 10000, false, 3u},
        {"1234", 12345, false, 1234u},
        {"123456", 12345, false, 1234u},
        {"9", 20, true, 21u},
        {"", 12345, false, std::nullopt},
        // The same number typed again.
        {"12345", 7, false, 1234u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldValue(c.text, c.stored, c.stopHourField), c.value)
            << "'" << c.text << "' over " << c.stored;
    }
    // For every stored value, the text the dialog would show reads back as that value, in both
    // kinds of field.
    for (const std::uint32_t stored : {0u, 5u, 12345u, 100000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(FieldValue(FieldText(stored), stored, false), stored) << stored;
        EXPECT_EQ(FieldValue(StopHourFieldText(stored), stored, true), stored) << stored;
    }
}

TEST(NotificationOptions, TheHourBoxStandsForItsStoredHourWhileItShowsIt) {
    // HourBoxValue keeps the stored hour when the box index equals the position that hour is shown
    // at (24 sits at 0, out-of-range hours at 12); any other index is taken as the new hour.
    EXPECT_EQ(HourBoxValue(9, 9), 9u);
    EXPECT_EQ(HourBoxValue(0, 24), 24u) << "midnight, stored as 24";
    EXPECT_EQ(HourBoxValue(12, 0xFFFFFFFFu), 0xFFFFFFFFu) << "shown as the default";
    EXPECT_EQ(HourBoxValue(3, 24), 3u) << "another hour chosen";
    EXPECT_EQ(HourBoxValue(12, 9), 12u);
}

TEST(NotificationOptions, TextsOfTheHourBoxAndTheCountReply) {
    // There are 24 entries on a 12-hour clock, with index 0 as midnight and 12 as noon.
    const auto hours = OnceADayHourChoices();
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[0], "12:00 AM");
    EXPECT_EQ(hours[1], "1:00 AM");
    EXPECT_EQ(hours[11], "11:00 AM");
    EXPECT_EQ(hours[12], "12:00 PM");
    EXPECT_EQ(hours[13], "1:00 PM");
    EXPECT_EQ(hours[23], "11:00 PM");

    // Stored 24 maps to 0, and anything above 24 falls back to index 12.
    EXPECT_EQ(ShownOnceADayHour(0), 0u);
    EXPECT_EQ(ShownOnceADayHour(23), 23u);
    EXPECT_EQ(ShownOnceADayHour(24), 0u) << "midnight";
    EXPECT_EQ(ShownOnceADayHour(25), 12u) << "no clock shows it: the default";
    EXPECT_EQ(ShownOnceADayHour(0xFFFFFFFF), 12u);

    // A count of zero gets its own sentence; one is singular and larger counts plural.
    EXPECT_EQ(CountReplyText(0), "No birthdays coming up!");
    EXPECT_EQ(CountReplyText(1), "1 birthday shown");
    EXPECT_EQ(CountReplyText(2), "2 birthdays shown");
}

// The saved defaults include placement on top set to 1, 7 days ahead and a once-a-day hour of 12.
// Without a running notifier only StoreSetting steps remain.
TEST(NotificationOptions, OkSendsAndWritesOnlyWhatChangedInItsOrder) {
    const NotifyOptions saved;
    struct Case {
        const char* story;
        NotifyOptions current;
        bool running;
        std::vector<OptionsStep> steps;
    };
    NotifyOptions onTopOff = saved;
    onTopOff.NotifyOnTop = 0;
    NotifyOptions onceADay = saved;
    onceADay.OnceADay = 1;
    NotifyOptions hourOnly = saved;
    hourOnly.OnceADayHour = 9;
    NotifyOptions onceADayAtNoon = saved;
    onceADayAtNoon.OnceADay = 1;
    NotifyOptions onceADayAtNine = onceADayAtNoon;
    onceADayAtNine.OnceADayHour = 9;
    NotifyOptions everyFiveHours = saved;
    everyFiveHours.HoursBetwixt = 5;
    NotifyOptions trayOff = saved;
    trayOff.ShowTrayIcon = 0;
    NotifyOptions many = saved;
    many.DaysInAdvance = 14;
    many.StopHour = 22;
    many.Go24Hrs = 0;
    many.NotifyOnTop = 0;
    many.ShowTrayIcon = 0;
    // A changed value is sent before it is stored, except the tray box, which is stored and then
    // sent last. SetNewTimer carries the once-a-day flag and hour and follows the stores; a
    // placement change alone does not trigger it, and neither does an hour change while
    // several-times-a-day.
    const Case cases[] = {
        {"nothing changed", saved, true, {}},
        {"only the alert's placement",
         onTopOff,
         true,
         {SendToNotifier{M::OnTop, 0, {}}, StoreSetting{"Notify On Top", 0}}},
        {"switched to once a day",
         onceADay,
         true,
         {StoreSetting{"Once A Day", 1}, SendToNotifier{M::SetNewTimer, 1, 12u}}},
        {"switched to once a day, no notifier", onceADay, false, {StoreSetting{"Once A Day", 1}}},
        {"only the once-a-day hour, several times a day",
         hourOnly,
         true,
         {StoreSetting{"Once A Day Hour", 9}}},
        {"only the period: the notifier re-arms",
         everyFiveHours,
         true,
         {SendToNotifier{M::HoursBetwixt, 5, {}}, StoreSetting{"Hours Betwixt", 5},
          SendToNotifier{M::SetNewTimer, 0, 12u}}},
        {"only the tray box",
         trayOff,
         true,
         {StoreSetting{"Show Tray Icon", 0}, SendToNotifier{M::TrayIcon, 0, {}}}},
        {"several at once",
         many,
         true,
         {SendToNotifier{M::DaysInAdvance, 14, {}}, StoreSetting{"Days In Advance", 14},
          SendToNotifier{M::StopHour, 22, {}}, StoreSetting{"Stop Hour", 22},
          SendToNotifier{M::Go24Hrs, 0, {}}, StoreSetting{"Go 24 Hrs", 0},
          SendToNotifier{M::OnTop, 0, {}}, StoreSetting{"Notify On Top", 0},
          StoreSetting{"Show Tray Icon", 0}, SendToNotifier{M::SetNewTimer, 0, 12u},
          SendToNotifier{M::TrayIcon, 0, {}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepsForOk(saved, c.current, c.running), c.steps) << c.story;
    // With once-a-day already on, a new hour is stored and the timer re-armed at 9.
    EXPECT_EQ(StepsForOk(onceADayAtNoon, onceADayAtNine, true),
              (std::vector<OptionsStep>{StoreSetting{"Once A Day Hour", 9},
                                        SendToNotifier{M::SetNewTimer, 1, 9u}}))
        << "only the hour, once a day: the notifier re-arms at the new hour";
}

TEST(NotificationOptions, CheckNowSendsTheShownValuesAndCancelTakesThemBack) {
    const NotifyOptions saved;
    NotifyOptions current = saved;
    // With nothing changed, Check Now only asks the notifier to notify.
    EXPECT_EQ(StepsForCheckNow(saved, current),
              (std::vector<SendToNotifier>{{M::NotifyNow, 0, {}}}));
    current.DaysInAdvance = 30;
    current.NotifyOnTop = 0;
    current.HoursBetwixt = 5;  // waits for OK
    // Changed placement and days are sent first, in that order, so the check uses the shown
    // values.
    EXPECT_EQ(StepsForCheckNow(saved, current),
              (std::vector<SendToNotifier>{
                  {M::OnTop, 0, {}}, {M::DaysInAdvance, 30, {}}, {M::NotifyNow, 0, {}}}));
    // Cancel gets only the saved options and sends back their placement and days, the two values
    // Check Now may have sent.
    EXPECT_EQ(StepsForCancel(saved),
              (std::vector<SendToNotifier>{{M::OnTop, 1, {}}, {M::DaysInAdvance, 7, {}}}));
}

}  // namespace
