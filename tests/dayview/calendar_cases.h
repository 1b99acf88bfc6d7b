#pragma once
// Calendar cases shared by the day sheet's tests and the window's: the setter rules of a
// month calendar, and the moves of the two calendars from one shown date to another.
#include <ostream>
#include <string>
#include <vector>

#include "dayview/date.h"
#include "tests/support/date_print.h"

namespace zdarki {
namespace testing {

using namespace std::chrono_literals;

enum class CalendarElement { Year, Month, Day };

// One setter call on a calendar (CalendarDate or the TCalendar widget).
template <typename Calendar>
auto applySetter(Calendar& calendar, CalendarElement element, int value) {
  if (element == CalendarElement::Year) return calendar.setYear(value);
  if (element == CalendarElement::Month) return calendar.setMonth(value);
  return calendar.setDay(value);
}

struct SetterCase {
  std::chrono::year_month_day held;
  CalendarElement element;
  int value;
  std::chrono::year_month_day after;  // the held date afterwards
  bool changes;
};

inline void PrintTo(const SetterCase& c, std::ostream* out) {
  PrintTo(c.held, out);
  *out << " set "
       << "YMD"[static_cast<int>(c.element)] << " " << c.value;
}

// clang-format off
inline const std::vector<SetterCase> kSetterRules = [] {
  using enum CalendarElement;
  return std::vector<SetterCase>{
      // a value below 1 is ignored
      {2024y / 3 / 15, Year, 0, 2024y / 3 / 15, false},
      {2024y / 3 / 15, Year, -2024, 2024y / 3 / 15, false},
      {2024y / 3 / 15, Month, 0, 2024y / 3 / 15, false},
      {2024y / 3 / 15, Day, 0, 2024y / 3 / 15, false},
      {2024y / 3 / 15, Day, -1, 2024y / 3 / 15, false},
      // a month above 12 is ignored
      {2024y / 3 / 15, Month, 13, 2024y / 3 / 15, false},
      // a day beyond the held month is ignored
      {2024y / 4 / 15, Day, 31, 2024y / 4 / 15, false},
      {2025y / 2 / 15, Day, 29, 2025y / 2 / 15, false},
      {2024y / 3 / 15, Day, 32, 2024y / 3 / 15, false},
      // a value equal to the held one is ignored
      {2024y / 3 / 15, Year, 2024, 2024y / 3 / 15, false},
      {2024y / 3 / 15, Month, 3, 2024y / 3 / 15, false},
      {2024y / 3 / 15, Day, 15, 2024y / 3 / 15, false},
      // otherwise the element is replaced
      {2024y / 3 / 15, Year, 2025, 2025y / 3 / 15, true},
      {2024y / 3 / 15, Month, 12, 2024y / 12 / 15, true},
      {2024y / 4 / 15, Day, 30, 2024y / 4 / 30, true},
      {2024y / 2 / 1, Day, 29, 2024y / 2 / 29, true},
      {2024y / 2 / 29, Year, 2028, 2028y / 2 / 29, true},
      {2024y / 12 / 31, Day, 1, 2024y / 12 / 1, true},
  };
}();

// A replaced element that forms no date: the setter fails and the held date stays.
struct FailingSetter {
  std::chrono::year_month_day held;
  CalendarElement element;
  int value;
};

inline const std::vector<FailingSetter> kFailingSetters = {
    {2024y / 2 / 29, CalendarElement::Year, 2025},
    {2025y / 1 / 31, CalendarElement::Month, 4},
    {2025y / 3 / 30, CalendarElement::Month, 2},
    {2024y / 3 / 15, CalendarElement::Year, 10000},
};

// The calendars after a refresh for `from` and then one for `to`.
struct MonthChange {
  std::chrono::year_month_day from;
  std::chrono::year_month_day to;
  std::chrono::year_month_day calendar2;  // the 1st of the month after `to`
  const char* heading1;
  const char* heading2;
  // Every setter call of the second refresh as calendar, element, value: "1Y2025".
  std::vector<std::string> calls;
};

inline void PrintTo(const MonthChange& c, std::ostream* out) {
  PrintTo(c.from, out);
  *out << " -> ";
  PrintTo(c.to, out);
}

inline const std::vector<MonthChange> kMonthChanges = {
    {2025y / 1 / 31, 2025y / 4 / 30, 2025y / 5 / 1, "kwiecień 2025", "maj 2025",
     {"1Y2025", "2Y2025", "1D1", "1M4", "1D30", "2D1", "2M5"}},
    {2025y / 3 / 31, 2025y / 4 / 1, 2025y / 5 / 1, "kwiecień 2025", "maj 2025",
     {"1Y2025", "2Y2025", "1D1", "1M4", "1D1", "2D1", "2M5"}},
    // December: the second calendar shows January of the next year
    {2024y / 11 / 30, 2024y / 12 / 31, 2025y / 1 / 1, "grudzień 2024", "styczeń 2025",
     {"1Y2024", "2Y2024", "1D1", "1M12", "1D31", "2D1", "2M1", "2Y2025"}},
    {2024y / 12 / 31, 2025y / 1 / 1, 2025y / 2 / 1, "styczeń 2025", "luty 2025",
     {"1Y2025", "2Y2025", "1D1", "1M1", "1D1", "2D1", "2M2"}},
    // From 29 February into a common year the first calendar steps to the 1st before its
    // year changes; every other call keeps its place.
    {2024y / 2 / 29, 2025y / 3 / 1, 2025y / 4 / 1, "marzec 2025", "kwiecień 2025",
     {"1D1", "1Y2025", "2Y2025", "1D1", "1M3", "1D1", "2D1", "2M4"}},
    {2024y / 2 / 29, 2025y / 2 / 28, 2025y / 3 / 1, "luty 2025", "marzec 2025",
     {"1D1", "1Y2025", "2Y2025", "1D1", "1M2", "1D28", "2D1", "2M3"}},
    {2024y / 2 / 29, 2028y / 2 / 29, 2028y / 3 / 1, "luty 2028", "marzec 2028",
     {"1Y2028", "2Y2028", "1D1", "1M2", "1D29", "2D1", "2M3"}},
    {2025y / 1 / 31, 2024y / 2 / 29, 2024y / 3 / 1, "luty 2024", "marzec 2024",
     {"1Y2024", "2Y2024", "1D1", "1M2", "1D29", "2D1", "2M3"}},
};
// clang-format on

inline DayNumber dayOf(std::chrono::year_month_day date) { return encodeDate(date); }

}  // namespace testing
}  // namespace zdarki
