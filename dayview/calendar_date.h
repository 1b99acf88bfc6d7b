#pragma once
// The date a month calendar holds, with the setter rules the day sheet relies on: a value
// below 1 is ignored, as are a month above 12, a day beyond the current month, and a value
// equal to the current one. Otherwise the element is replaced; a date that then does not
// exist throws ConversionError and leaves the held date as it was. The setters take plain
// numbers: a month of 13 or a day of 0 is a value a caller may pass, to be ignored.
#include "date.h"

namespace zdarki {

class CalendarDate {
 public:
  explicit CalendarDate(std::chrono::year_month_day held) : held_(held) {}

  // Each returns true when the held date changed.
  bool setYear(int year);
  bool setMonth(int month);
  bool setDay(int day);

  int year() const { return numberOf(held_.year()); }
  int month() const { return numberOf(held_.month()); }
  int day() const { return numberOf(held_.day()); }
  std::chrono::year_month_day date() const { return held_; }

 private:
  bool replaceWith(std::chrono::year_month_day next);
  std::chrono::year_month_day held_;
};

}  // namespace zdarki
