#pragma once
// The two month calendars of the day sheet as the core keeps them: the date each control
// holds, moved by the setters' rules (CalendarDate), so that a refresh knows which setter
// calls take the controls to the sheet's dates without asking the controls where they are.
#include <array>
#include <chrono>
#include <vector>

#include "calendar_date.h"
#include "day_facts.h"

namespace zdarki {

enum class DateElement { Year, Month, Day };

// One setter call on one calendar control.
struct CalendarSetting {
  SheetCalendar calendar;
  DateElement element;
  int value;
};

class SheetCalendars {
 public:
  // Both controls hold the date they were created on.
  explicit SheetCalendars(std::chrono::year_month_day createdOn);

  // The setter calls, in the order the refresh makes them, that take each calendar to its
  // page's date (the shown date, the first of the month after); the held dates follow them.
  // One element at a time: the year first, with a day the new year lacks (29 February)
  // stepped to the 1st before it; the day to 1 before the month changes, so that every date
  // passed through exists. Throws ConversionError, holding the dates as they were, when a
  // call would form no date.
  std::vector<CalendarSetting> moveTo(const std::array<CalendarPage, 2>& pages);

  std::chrono::year_month_day held(SheetCalendar calendar) const;

 private:
  std::array<CalendarDate, 2> held_;
};

}  // namespace zdarki
