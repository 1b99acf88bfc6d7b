#pragma once
// The days on which an occasion line is due (the window lists it with 0 days left), as a
// calendar program can repeat them: one recurrence per line, worked out from the same
// occurrence rules as the window's list.
//   - a month and a day: every year on that day, or on the month's last day when the
//     month is shorter (29 February is 28 February in a common year);
//   - month 0 and a day: every month on that day, or on the month's last day;
//   - a month and day 0: the window takes the shown day as the day, so the line is due
//     on every day of its month, every year;
//   - month 0 and day 0: always the shown day of the following month, never due on a
//     day of its own; no calendar day carries it.
#include <optional>
#include <string>

#include "date.h"
#include "occasions.h"

namespace zdarki {

struct Recurrence {
  enum class Kind { Yearly, Monthly, EveryDayOfMonth, Never };
  Kind kind = Kind::Never;
  int month = 0;  // 1..12; 0 for Monthly and Never
  int day = 0;    // 1..31 as the line reads; 0 for EveryDayOfMonth and Never
};

Recurrence recurrenceOf(const OccasionFields& fields);

// The RRULE value of RFC 5545 that yields exactly the due days, for instance
// "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=17"; empty for Kind::Never.
std::string recurrenceRule(const Recurrence& recurrence);

// The first day on or after `from` on which the line is due; nothing for a line that is
// never due.
std::optional<DayNumber> firstDueDay(const OccasionFields& fields, DayNumber from);

}  // namespace zdarki
