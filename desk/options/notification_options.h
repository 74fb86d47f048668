#pragma once
// The notification options dialog's decisions, without Windows: checking the
// values the user typed, and which settings to write and which messages to
// send the notifier, in which order, for OK, "Check For Events Now" and
// Cancel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control_message_names.h"
#include "notify_options.h"
#include "settings_table.h"

// The field a problem is found in; the dialog puts the focus there.
enum class OptionsField { DaysInAdvance, StartHour, StopHour, HoursBetwixt };

struct OptionsProblem {
    std::string_view Text;
    OptionsField Field;
};

inline constexpr char kOptionsProblemCaption[] = "Try again";

// The first problem with the values, or nothing when they can be kept.
// `onlyBetweenHours` is whether "Notify Only Between" is checked.
std::optional<OptionsProblem> FindOptionsProblem(const NotifyOptions& values,
                                                 bool onlyBetweenHours);

// The number a digits field holds, read from its first four characters; nothing
// when the text does not begin with a number (the value then stays as it was).
std::optional<std::uint32_t> FieldNumber(std::string_view text);

// The stop hour field shows the afternoon hour: 20 shows as 8.
inline constexpr std::uint32_t kStopHourShift = 12;

// The text a digits field shows for a stored value, in decimal. A value that
// reads as negative (a stored hour before noon in the stop hour field, or a
// huge stored number) is shown with its sign, so that FieldNumber reads the
// same value back and opening the dialog alone changes nothing.
std::string FieldText(std::uint32_t value);

// The stop hour field's text for a stop hour, and the stop hour its number stands for.
std::string StopHourFieldText(std::uint32_t stopHour);
std::uint32_t StopHourFromField(std::uint32_t fieldNumber);

// The value a digits field stands for after its text changed: the stored
// value while the field shows the text it was given for it, since a stored
// number may be longer than the four characters a typed one is read from
// (opening the dialog and pressing OK must change nothing); else the typed
// number. Nothing when the text does not begin with a number.
std::optional<std::uint32_t> FieldValue(std::string_view text, std::uint32_t storedValue,
                                        bool stopHourField);

// The once-a-day hour the hour box stands for: the stored hour while the box
// shows it (an hour no clock shows is shown as another), else the hour chosen.
std::uint32_t HourBoxValue(std::uint32_t chosenIndex, std::uint32_t storedHour);

// "12:00 AM", "1:00 AM" ... "11:00 PM": the once-a-day hour box, index = hour.
std::vector<std::string> OnceADayHourChoices();

// The hour the once-a-day hour box shows for a stored hour: the hour the
// notifier checks at. Hour 24 is midnight; an hour no clock shows (0xFFFFFFFF,
// say) shows as the default, which the notifier takes instead, rather than as
// an empty box.
std::uint32_t ShownOnceADayHour(std::uint32_t storedHour);

// The text under "Check For Events Now" after the notifier answered.
std::string CountReplyText(std::uint32_t linesFound);

// One message; lParam is the dialog's own window unless `LParam` is given.
struct SendToNotifier {
    ControlMessage Message;
    std::uint32_t WParam;
    std::optional<std::uint32_t> LParam;
    friend bool operator==(const SendToNotifier&, const SendToNotifier&) = default;
};

// One value written under the settings key (the settings store's function
// for doing so is WriteSetting).
struct StoreSetting {
    const char* Name;
    std::uint32_t Value;
    friend bool operator==(const StoreSetting& a, const StoreSetting& b) {
        return std::string_view(a.Name) == b.Name && a.Value == b.Value;
    }
};

using OptionsStep = std::variant<SendToNotifier, StoreSetting>;

// OK: every changed value is sent (when the notifier has a message for it)
// and written, in a fixed order; then, with the notifier running, a changed
// schedule and a changed tray icon. Unchanged values are left alone.
std::vector<OptionsStep> StepsForOk(const NotifyOptions& saved, const NotifyOptions& current,
                                    bool notifierRunning);

// "Check For Events Now": the two values an alert shows at once, then the
// check. Nothing is written.
std::vector<SendToNotifier> StepsForCheckNow(const NotifyOptions& saved,
                                             const NotifyOptions& current);

// Cancel: the notifier gets back the values that "Check For Events Now" may
// have changed.
std::vector<SendToNotifier> StepsForCancel(const NotifyOptions& saved);
