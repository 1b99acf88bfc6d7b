#include "dayview/calendar_date.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dayview/conversion.h"

namespace zdarki {
namespace {

enum class Element { Year, Month, Day };

struct SetterCase {
  CivilDate held;
  Element element;
  int value;
  CivilDate after;  // the held date afterwards
  bool changes;
};

// Applies one setter to a calendar date.
bool set(CalendarDate& calendar, Element element, int value) {
  switch (element) {
    case Element::Year:
      return calendar.setYear(value);
    case Element::Month:
      return calendar.setMonth(value);
    case Element::Day:
      return calendar.setDay(value);
  }
  return false;
}

void PrintTo(const SetterCase& c, std::ostream* out) {
  *out << c.held.year << "-" << c.held.month << "-" << c.held.day << " set "
       << "YMD"[static_cast<int>(c.element)] << " " << c.value;
}

class CalendarSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(CalendarSetters, FollowTheRules) {
  const SetterCase& c = GetParam();
  CalendarDate calendar(c.held);
  EXPECT_EQ(set(calendar, c.element, c.value), c.changes);
  EXPECT_EQ(calendar.date(), c.after);
}

using enum Element;
INSTANTIATE_TEST_SUITE_P(Rules, CalendarSetters,
                         ::testing::Values(
                             // a value below 1 is ignored
                             SetterCase{{2024, 3, 15}, Year, 0, {2024, 3, 15}, false},
                             SetterCase{{2024, 3, 15}, Year, -2024, {2024, 3, 15}, false},
                             SetterCase{{2024, 3, 15}, Month, 0, {2024, 3, 15}, false},
                             SetterCase{{2024, 3, 15}, Day, 0, {2024, 3, 15}, false},
                             SetterCase{{2024, 3, 15}, Day, -1, {2024, 3, 15}, false},
                             // a month above 12 is ignored
                             SetterCase{{2024, 3, 15}, Month, 13, {2024, 3, 15}, false},
                             // a day beyond the held month is ignored
                             SetterCase{{2024, 4, 15}, Day, 31, {2024, 4, 15}, false},
                             SetterCase{{2025, 2, 15}, Day, 29, {2025, 2, 15}, false},
                             SetterCase{{2024, 3, 15}, Day, 32, {2024, 3, 15}, false},
                             // a value equal to the held one is ignored
                             SetterCase{{2024, 3, 15}, Year, 2024, {2024, 3, 15}, false},
                             SetterCase{{2024, 3, 15}, Month, 3, {2024, 3, 15}, false},
                             SetterCase{{2024, 3, 15}, Day, 15, {2024, 3, 15}, false},
                             // otherwise the element is replaced
                             SetterCase{{2024, 3, 15}, Year, 2025, {2025, 3, 15}, true},
                             SetterCase{{2024, 3, 15}, Month, 12, {2024, 12, 15}, true},
                             SetterCase{{2024, 4, 15}, Day, 30, {2024, 4, 30}, true},
                             SetterCase{{2024, 2, 1}, Day, 29, {2024, 2, 29}, true},
                             SetterCase{{2024, 2, 29}, Year, 2028, {2028, 2, 29}, true},
                             SetterCase{{2024, 12, 31}, Day, 1, {2024, 12, 1}, true}));

// A replaced element that forms no date is the conversion error; the held date stays.
TEST(CalendarSetters, ADateThatDoesNotExistFailsAndKeepsTheHeldDate) {
  struct Failing {
    CivilDate held;
    Element element;
    int value;
  };
  const Failing cases[] = {{{2024, 2, 29}, Year, 2025},
                           {{2025, 1, 31}, Month, 4},
                           {{2025, 3, 30}, Month, 2},
                           {{2024, 3, 15}, Year, 10000}};
  for (const Failing& c : cases) {
    CalendarDate calendar(c.held);
    try {
      set(calendar, c.element, c.value);
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const ConversionError& error) {
      EXPECT_STREQ(error.what(), "Invalid argument to date encode");
    }
    EXPECT_EQ(calendar.date(), c.held);
  }
}

}  // namespace
}  // namespace zdarki
