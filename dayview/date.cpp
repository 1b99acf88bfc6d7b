#include "date.h"

#include "conversion.h"

namespace zdarki {

using namespace std::chrono;

CivilDate decodeDate(DayNumber day) {
  const year_month_day ymd{toSysDays(day)};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool isValidDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

DayNumber encodeDate(int y, int m, int d) {
  if (!isValidDate(y, m, d)) throw ConversionError("Invalid argument to date encode");
  return toDayNumber(sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}});
}

int daysInMonth(int y, int m) {
  const year_month_day_last last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int dayOfWeek(DayNumber day) {
  // weekday::c_encoding(): 0 = Sunday .. 6 = Saturday.
  return static_cast<int>(weekday{toSysDays(day)}.c_encoding()) + 1;
}

int mondayFirstColumn(DayNumber day) {
  // weekday::iso_encoding(): 1 = Monday .. 7 = Sunday.
  return static_cast<int>(weekday{toSysDays(day)}.iso_encoding()) - 1;
}

}  // namespace zdarki
