#pragma once
// The two orders in which events are held and shown:
//
//   by date:  day of the year, year, last name, first name, description
//   by name:  last name, first name, day of the year, year, description
//
// Texts compare byte by byte as unsigned characters, a shorter text first when
// it is the start of the longer one; NoYear (-1) comes before every year. The
// day of the year is the caller's, worked out in the calendar of the year the
// events are ordered in, so that 29 February and 1 March sort alike in a
// common year.

#include <tuple>

#include "event_view.h"

// Whether `a`, on day `dayOfYearA`, comes before `b`, on day `dayOfYearB`, in
// the date order. Called at every comparison of a sort: kept inline.
inline bool DateOrderLess(int dayOfYearA, const EventView& a, int dayOfYearB, const EventView& b) {
    if (dayOfYearA != dayOfYearB) return dayOfYearA < dayOfYearB;
    if (a.Year != b.Year) return a.Year < b.Year;
    return std::tie(a.LastName, a.FirstName, a.Description) <
           std::tie(b.LastName, b.FirstName, b.Description);
}

// The same in the name order.
inline bool NameOrderLess(int dayOfYearA, const EventView& a, int dayOfYearB, const EventView& b) {
    return std::tie(a.LastName, a.FirstName, dayOfYearA, a.Year, a.Description) <
           std::tie(b.LastName, b.FirstName, dayOfYearB, b.Year, b.Description);
}
