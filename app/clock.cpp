/*
 * Turns the local wall clock into a date value, today's day number plus the elapsed fraction of
 * the day, and cuts such a value back to its day.
 */
#include "clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "dayview/date.h"

namespace zdarki {

double localDateTimeNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto today = sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                              day{static_cast<unsigned>(local.tm_mday)}};
  // The broken-down time has whole seconds only, so the milliseconds come from the same instant:
  // 18:00:00.500 adds 64800.5/86400 ≈ 0.7500058.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const double secondsOfDay =
      local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(millis) / 1000.0;
  return toDayNumber(today) + secondsOfDay / 86400.0;
}

DayNumber wholeDay(double dateTime) { return static_cast<DayNumber>(std::trunc(dateTime)); }

}  // namespace zdarki
