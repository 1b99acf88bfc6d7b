#pragma once
// The local clock as a date value: days since 30 December 1899, the fraction the time of day.
#include "dayview/date.h"

namespace zdarki {

double localDateTimeNow();

// The date of a date value: its whole part, cut toward zero.
DayNumber wholeDay(double dateTime);

}  // namespace zdarki
