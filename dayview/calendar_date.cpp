#include "calendar_date.h"

#include "conversion.h"

namespace zdarki {

bool CalendarDate::replaceWith(CivilDate next) {
  if (!isValidDate(asYearMonthDay(next))) {
    throw ConversionError("Invalid argument to date encode");
  }
  held_ = next;
  return true;
}

bool CalendarDate::setYear(int year) {
  if (year < 1 || year == held_.year) return false;
  return replaceWith({year, held_.month, held_.day});
}

bool CalendarDate::setMonth(int month) {
  if (month < 1 || month > 12 || month == held_.month) return false;
  return replaceWith({held_.year, month, held_.day});
}

bool CalendarDate::setDay(int day) {
  const int lastDay = daysInMonth(asYear(held_.year) / asMonth(held_.month));
  if (day < 1 || day > lastDay || day == held_.day) return false;
  return replaceWith({held_.year, held_.month, day});
}

}  // namespace zdarki
