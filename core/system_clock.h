#pragma once
// The platform's reading of the local wall clock; only clock.cpp calls it.

#include "clock.h"

LocalDateTime ReadSystemLocalTime();
