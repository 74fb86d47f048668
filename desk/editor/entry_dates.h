#pragma once
// The dates of the events editor's entry area, without Windows: the months'
// names, which days the day box offers, and a date the calendar lacks.

#include <optional>
#include <string>
#include <string_view>

#include "event.h"

// "January" .. "December"; "BAD DATA" for any other month.
std::string MonthName(int month);

// What the day box offers for `month` (1..12) and the year field's text as
// typed so far, and which day it keeps chosen.
//
// The day the user chose is kept while the month has it in any year: the
// year may still be on its way ("1", "19" and "199" are no leap years, "1996"
// is), and a completed year that lacks the day is refused on saving, by name
// (MissingDateText), rather than the day changed unseen. Only a day the month
// never has (the 31st, when April is chosen after March) becomes the month's
// last day. February without a year offers 29 days, since a leap-day birthday
// whose year is unknown is still a yearly event.
//
// `storedDay` is the day of the event being edited while its month is chosen
// (StoredDayInMonth), else 0. The events file may hold a day past its month's
// end (31 April); it is offered too, so that an update that leaves the date
// alone keeps it.
struct DayBoxChoice {
    int DaysOffered;
    int DayKept;  // 0: none chosen
    friend bool operator==(const DayBoxChoice&, const DayBoxChoice&) = default;
};
DayBoxChoice ChooseDayBox(int month, std::string_view yearText, int chosenDay, int storedDay);

// The day of the event being edited when `month` is its month; else 0.
int StoredDayInMonth(const Event* edited, int month);

// A date the calendar lacks (29 February of a common year, 31 April), named
// for the user: "There is no February 29 in 1997". Nothing when the date
// exists, or when it is the date of the event being edited, which the user
// left as the events file holds it.
std::optional<std::string> MissingDateText(const Event& event, const Event* edited);
