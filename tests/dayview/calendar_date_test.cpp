/*
 * Tests CalendarDate's setters against shared case tables. Each rule applies one setter to a
 * calendar holding a date, then compares the change it reports and the date it then holds. Each
 * failing case must throw ConversionError with the date-encode message and leave the held date
 * untouched.
 */
#include "dayview/calendar_date.h"

#include <gtest/gtest.h>

#include "calendar_cases.h"
#include "dayview/conversion.h"

namespace zdarki {
namespace {

using testing::applySetter;
using testing::SetterCase;

class CalendarSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(CalendarSetters, FollowTheRules) {
  const SetterCase& c = GetParam();
  CalendarDate calendar(c.held);
  EXPECT_EQ(applySetter(calendar, c.element, c.value), c.changes);
  EXPECT_EQ(calendar.date(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rules, CalendarSetters, ::testing::ValuesIn(testing::kSetterRules));

// A replaced element that forms no date is the conversion error; the held date stays.
TEST(CalendarSetters, ADateThatDoesNotExistFailsAndKeepsTheHeldDate) {
  for (const testing::FailingSetter& c : testing::kFailingSetters) {
    CalendarDate calendar(c.held);
    try {
      applySetter(calendar, c.element, c.value);
      // Reached only when the setter did not throw; the held date is still checked afterwards.
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const ConversionError& error) {
      EXPECT_STREQ(error.what(), "Invalid argument to date encode");
    }
    EXPECT_EQ(calendar.date(), c.held);
  }
}

}  // namespace
}  // namespace zdarki
