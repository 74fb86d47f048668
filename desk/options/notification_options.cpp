/*
 * Checks the notification options the user typed, turns field texts into stored numbers and back,
 * and works out what an OK, a "check now" or a cancel must do. FieldValue reads each field but
 * keeps the stored value while its shown text is unchanged, and FindOptionsProblem names the first
 * bad field. StepsForOk compares the saved options with the current ones and lists notifier
 * messages and settings to store. StepsForCheckNow lends the notifier unsaved values before asking
 * it to notify now, and StepsForCancel sends the saved ones back.
 */
#include "notification_options.h"

#include "decimal_text.h"

namespace {
constexpr std::string_view kBadDays = "Invalid value for notify days";
constexpr std::string_view kBadStartHour = "Invalid value for start notify hour";
constexpr std::string_view kBadStopHour = "Invalid value for stop notify hour";
constexpr std::string_view kBadHours = "Invalid value for notify hours";

constexpr std::uint32_t kLongestDaysInAdvance = 364;
constexpr std::uint32_t kLatestStartHour = 12;
constexpr std::uint32_t kLatestStopHour = 24;
constexpr std::size_t kFieldDigitsRead = 4;
}  // namespace

// Only the first problem found is returned, and a start hour not below the stop hour is blamed on
// the start field. With hours limits on, start 8 and stop 20 allow HoursBetwixt from 1 to 11, so
// 12 is refused. With them off, the start and stop hours are not checked at all.
std::optional<OptionsProblem> FindOptionsProblem(const NotifyOptions& v, bool onlyBetweenHours) {
    if (v.DaysInAdvance < 1 || v.DaysInAdvance > kLongestDaysInAdvance) {
        return OptionsProblem{kBadDays, OptionsField::DaysInAdvance};
    }
    if (onlyBetweenHours) {
        if (v.StartHour >= v.StopHour || v.StartHour > kLatestStartHour) {
            return OptionsProblem{kBadStartHour, OptionsField::StartHour};
        }
        if (v.StopHour > kLatestStopHour)
            return OptionsProblem{kBadStopHour, OptionsField::StopHour};
        if (v.HoursBetwixt < 1 || v.HoursBetwixt >= v.StopHour - v.StartHour) {
            return OptionsProblem{kBadHours, OptionsField::HoursBetwixt};
        }
    } else if (v.HoursBetwixt < 1) {
        return OptionsProblem{kBadHours, OptionsField::HoursBetwixt};
    }
    return std::nullopt;
}

// Only the first four characters reach LeadingDecimal.
std::optional<std::uint32_t> FieldNumber(std::string_view text) {
    const auto number = LeadingDecimal(text.substr(0, kFieldDigitsRead));
    if (!number) return std::nullopt;
    return static_cast<std::uint32_t>(*number);  // stored as the settings store them
}

// Shown as signed, so a stored value above the largest int32 shows as a negative number.
std::string FieldText(std::uint32_t value) {
    return std::to_string(static_cast<std::int32_t>(value));
}

// The field shows the stop hour less kStopHourShift, and StopHourFromField adds it back.
std::string StopHourFieldText(std::uint32_t stopHour) {
    return FieldText(stopHour - kStopHourShift);
}

std::uint32_t StopHourFromField(std::uint32_t fieldNumber) { return fieldNumber + kStopHourShift; }

// Comparing with the text the stored value would show keeps values that reading could not give
// back. For example, a stored 70000 shows as "70000", but FieldNumber would read only "7000", so
// an untouched field keeps 70000.
std::optional<std::uint32_t> FieldValue(std::string_view text, std::uint32_t storedValue,
                                        bool stopHourField) {
    const std::string shown =
        stopHourField ? StopHourFieldText(storedValue) : FieldText(storedValue);
    if (text == shown) return storedValue;
    const std::optional<std::uint32_t> number = FieldNumber(text);
    if (!number) return std::nullopt;
    return stopHourField ? StopHourFromField(*number) : *number;
}

// A stored 24 is shown as entry 0; leaving entry 0 chosen keeps 24, and choosing any other entry
// stores that index.
std::uint32_t HourBoxValue(std::uint32_t chosenIndex, std::uint32_t storedHour) {
    return chosenIndex == ShownOnceADayHour(storedHour) ? storedHour : chosenIndex;
}

std::uint32_t ShownOnceADayHour(std::uint32_t storedHour) {
    constexpr std::uint32_t kHoursInADay = 24;
    // 24 itself is kept and maps to 0 (midnight); only larger values fall back to the default.
    if (storedHour > kHoursInADay) return setting::kOnceADayHour.Default;
    return storedHour % kHoursInADay;
}

std::vector<std::string> OnceADayHourChoices() {
    std::vector<std::string> choices;
    for (int hour = 0; hour < 24; ++hour) {
        // The index is the hour of the day: 0 gives "12:00 AM", 12 gives "12:00 PM" and 13 gives
        // "1:00 PM".
        const int onClock = hour % 12 == 0 ? 12 : hour % 12;
        choices.push_back(std::to_string(onClock) + ":00 " + (hour < 12 ? "AM" : "PM"));
    }
    return choices;
}

std::string CountReplyText(std::uint32_t linesFound) {
    if (linesFound == 0) return "No birthdays coming up!";
    if (linesFound == 1) return "1 birthday shown";
    return std::to_string(linesFound) + " birthdays shown";
}

// Sends for the six notifier-held values are listed whether or not the notifier runs. The tray
// icon and once-a-day values are only stored here; SetNewTimer and TrayIcon messages follow at the
// end, and only while the notifier runs.
std::vector<OptionsStep> StepsForOk(const NotifyOptions& saved, const NotifyOptions& current,
                                    bool notifierRunning) {
    std::vector<OptionsStep> steps;
    bool scheduleChanged = false;
    // A value the notifier holds a copy of is sent, then stored.
    const auto sendAndWrite = [&](std::uint32_t NotifyOptions::*value, ControlMessage message,
                                  const DwordSetting& setting, bool partOfSchedule) {
        if (current.*value == saved.*value) return;
        steps.push_back(SendToNotifier{message, current.*value, std::nullopt});
        steps.push_back(StoreSetting{setting.Name, current.*value});
        scheduleChanged = scheduleChanged || partOfSchedule;
    };
    sendAndWrite(&NotifyOptions::DaysInAdvance, ControlMessage::DaysInAdvance,
                 setting::kDaysInAdvance, true);
    sendAndWrite(&NotifyOptions::HoursBetwixt, ControlMessage::HoursBetwixt, setting::kHoursBetwixt,
                 true);
    sendAndWrite(&NotifyOptions::StartHour, ControlMessage::StartHour, setting::kStartHour, true);
    sendAndWrite(&NotifyOptions::StopHour, ControlMessage::StopHour, setting::kStopHour, true);
    sendAndWrite(&NotifyOptions::Go24Hrs, ControlMessage::Go24Hrs, setting::kGo24Hrs, true);
    sendAndWrite(&NotifyOptions::NotifyOnTop, ControlMessage::OnTop, setting::kNotifyOnTop, false);

    const bool trayChanged = current.ShowTrayIcon != saved.ShowTrayIcon;
    if (trayChanged)
        steps.push_back(StoreSetting{setting::kShowTrayIcon.Name, current.ShowTrayIcon});
    if (current.OnceADay != saved.OnceADay) {
        steps.push_back(StoreSetting{setting::kOnceADay.Name, current.OnceADay});
        scheduleChanged = true;
    }
    if (current.OnceADayHour != saved.OnceADayHour) {
        steps.push_back(StoreSetting{setting::kOnceADayHour.Name, current.OnceADayHour});
        // A new hour changes the schedule only when once-a-day is on.
        scheduleChanged = scheduleChanged || current.OnceADay == 1;
    }

    if (notifierRunning) {
        if (scheduleChanged) {
            steps.push_back(SendToNotifier{ControlMessage::SetNewTimer, current.OnceADay,
                                           current.OnceADayHour});
        }
        if (trayChanged) {
            steps.push_back(
                SendToNotifier{ControlMessage::TrayIcon, current.ShowTrayIcon, std::nullopt});
        }
    }
    return steps;
}

// Nothing is stored: only the changed on-top and days values are sent, then NotifyNow.
std::vector<SendToNotifier> StepsForCheckNow(const NotifyOptions& saved,
                                             const NotifyOptions& current) {
    std::vector<SendToNotifier> steps;
    if (current.NotifyOnTop != saved.NotifyOnTop) {
        steps.push_back({ControlMessage::OnTop, current.NotifyOnTop, std::nullopt});
    }
    if (current.DaysInAdvance != saved.DaysInAdvance) {
        steps.push_back({ControlMessage::DaysInAdvance, current.DaysInAdvance, std::nullopt});
    }
    steps.push_back({ControlMessage::NotifyNow, 0, std::nullopt});
    return steps;
}

// Both saved values are always sent, undoing anything a check-now lent the notifier.
std::vector<SendToNotifier> StepsForCancel(const NotifyOptions& saved) {
    return {{ControlMessage::OnTop, saved.NotifyOnTop, std::nullopt},
            {ControlMessage::DaysInAdvance, saved.DaysInAdvance, std::nullopt}};
}
