/*
 * Carries out CalendarDate's setters: each drops a value out of its own range or equal to the held
 * one, then hands the whole new date to replaceWith, which alone checks that the date exists and
 * stores it.
 */
#include "calendar_date.h"

#include "conversion.h"

namespace zdarki {

// Throws before assigning, so held_ keeps its old date: setMonth(2) while 31 March is held builds
// 31 February and throws.
bool CalendarDate::replaceWith(std::chrono::year_month_day next) {
  if (!isValidDate(next)) {
    throw ConversionError("Invalid argument to date encode");
  }
  held_ = next;
  return true;
}

bool CalendarDate::setYear(int year) {
  if (year < 1 || year == this->year()) return false;
  return replaceWith({asYear(year), held_.month(), held_.day()});
}

bool CalendarDate::setMonth(int month) {
  if (month < 1 || month > 12 || month == this->month()) return false;
  return replaceWith({held_.year(), asMonth(month), held_.day()});
}

bool CalendarDate::setDay(int day) {
  const int lastDay = daysInMonth(held_.year() / held_.month());
  if (day < 1 || day > lastDay || day == this->day()) return false;
  return replaceWith({held_.year(), held_.month(), asDay(day)});
}

}  // namespace zdarki
