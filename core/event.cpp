#include "event.h"

#include "calendar.h"

int Event::DayOfYear() const { return DaysInFirstMonths(Month - 1, CurrentYear()) + Day; }
