#include "sheet_calendars.h"

namespace zdarki {
namespace {

using enum SheetCalendar;

std::size_t indexOf(SheetCalendar calendar) { return static_cast<std::size_t>(calendar); }

// The calls of one move, made on a copy of the held dates so that a failing call leaves the
// dates as they were before the move.
class Move {
 public:
  explicit Move(std::array<CalendarDate, 2> held) : held_(held) {}

  void set(SheetCalendar calendar, DateElement element, int value) {
    CalendarDate& date = held_[indexOf(calendar)];
    switch (element) {
      case DateElement::Year:
        date.setYear(value);
        break;
      case DateElement::Month:
        date.setMonth(value);
        break;
      case DateElement::Day:
        date.setDay(value);
        break;
    }
    calls_.push_back({calendar, element, value});
  }

  // A calendar holding 29 February cannot take a common year: it steps to the 1st of its
  // month first, so that a jump from 29 February into another year does not fail.
  void keepDayValidInYear(SheetCalendar calendar, int year) {
    const CalendarDate& date = held(calendar);
    if (date.day() > daysInMonth(asYear(year) / asMonth(date.month()))) set(calendar, DateElement::Day, 1);
  }

  const CalendarDate& held(SheetCalendar calendar) const { return held_[indexOf(calendar)]; }
  const std::array<CalendarDate, 2>& heldDates() const { return held_; }
  std::vector<CalendarSetting>&& calls() && { return std::move(calls_); }

 private:
  std::array<CalendarDate, 2> held_;
  std::vector<CalendarSetting> calls_;
};

}  // namespace

SheetCalendars::SheetCalendars(std::chrono::year_month_day createdOn)
    : held_{CalendarDate(createdOn), CalendarDate(createdOn)} {}

std::chrono::year_month_day SheetCalendars::held(SheetCalendar calendar) const {
  return held_[indexOf(calendar)].date();
}

std::vector<CalendarSetting> SheetCalendars::moveTo(const std::array<CalendarPage, 2>& pages) {
  using enum DateElement;
  const std::chrono::year_month_day shown = pages[indexOf(Calendar1)].date;
  const std::chrono::year_month_day second = pages[indexOf(Calendar2)].date;
  Move move(held_);
  move.keepDayValidInYear(Calendar1, numberOf(shown.year()));
  move.set(Calendar1, Year, numberOf(shown.year()));
  move.keepDayValidInYear(Calendar2, move.held(Calendar1).year());
  move.set(Calendar2, Year, move.held(Calendar1).year());
  move.set(Calendar1, Day, 1);
  move.set(Calendar1, Month, numberOf(shown.month()));
  move.set(Calendar1, Day, numberOf(shown.day()));
  move.set(Calendar2, Day, 1);
  move.set(Calendar2, Month, numberOf(second.month()));
  // Only December's second calendar changes its year again, into the next one.
  if (numberOf(second.year()) != move.held(Calendar2).year())
    move.set(Calendar2, Year, numberOf(second.year()));
  held_ = move.heldDates();
  return std::move(move).calls();
}

}  // namespace zdarki
