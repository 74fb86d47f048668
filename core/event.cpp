/*
 * Computes the day of the year in the current year, read from the clock on each call.
 */
#include "event.h"

#include "calendar.h"

int Event::DayOfYear() const { return DayOfYearIn(CurrentYear(), Month, Day); }
