/*
 * Converts between day numbers and civil dates through sys_days, and answers the calendar
 * questions of the day sheet: whether a date may be encoded, a month's length, a weekday and a
 * Monday-first column.
 */
#include "date.h"

#include "conversion.h"

namespace zdarki {

using namespace std::chrono;

year_month_day decodeDate(DayNumber day) { return year_month_day{toSysDays(day)}; }

bool isValidDate(year_month_day date) {
  // ok() alone accepts any year chrono holds, 10000 among them; the bounds keep dates to the years
  // 1..9999.
  return date.year() >= year{1} && date.year() <= year{9999} && date.ok();
}

DayNumber encodeDate(year_month_day date) {
  if (!isValidDate(date)) throw ConversionError("Invalid argument to date encode");
  return toDayNumber(sys_days{date});
}

int daysInMonth(year_month month) {
  const year_month_day_last last{month.year(), month_day_last{month.month()}};
  // year_month_day_last gives the month's last day: 29 for February 2024, 28 for February 2023.
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

weekday weekdayOf(DayNumber day) { return weekday{toSysDays(day)}; }

// Day 0, a Saturday, has ISO encoding 6 and so lands in column 5.
int mondayFirstColumn(DayNumber day) {
  // weekday::iso_encoding(): 1 = Monday .. 7 = Sunday.
  return static_cast<int>(weekday{toSysDays(day)}.iso_encoding()) - 1;
}

}  // namespace zdarki
