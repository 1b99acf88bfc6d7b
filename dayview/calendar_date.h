#pragma once
// The date a month calendar holds, with the setter rules the day sheet relies on: a value
// below 1 is ignored, as are a month above 12, a day beyond the current month, and a value
// equal to the current one. Otherwise the element is replaced; a date that then does not
// exist throws ConversionError and leaves the held date as it was.
#include "date.h"

namespace zdarki {

class CalendarDate {
 public:
  explicit CalendarDate(CivilDate held) : held_(held) {}

  // Each returns true when the held date changed.
  bool setYear(int year);
  bool setMonth(int month);
  bool setDay(int day);

  int year() const { return held_.year; }
  int month() const { return held_.month; }
  int day() const { return held_.day; }
  const CivilDate& date() const { return held_; }

 private:
  bool replaceWith(CivilDate next);
  CivilDate held_;
};

}  // namespace zdarki
