#include "dayview/recurrence.h"

#include <gtest/gtest.h>

#include <string>

namespace zdarki {
namespace {

using namespace std::chrono_literals;

struct RuleCase {
  OccasionFields fields;
  std::string rule;
};

class RuleOfLine : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleOfLine, GivesTheRecurrenceRule) {
  EXPECT_EQ(recurrenceRule(recurrenceOf(GetParam().fields)), GetParam().rule);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RuleOfLine,
    ::testing::Values(RuleCase{{1985, 4, 17}, "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=17"},
                      RuleCase{{0, 2, 28}, "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28"},
                      // 29 February, and days past it: February's last day, 28 in a common year.
                      RuleCase{{1992, 2, 29}, "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"},
                      RuleCase{{0, 2, 31}, "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"},
                      RuleCase{{0, 4, 30}, "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=30"},
                      RuleCase{{0, 4, 31}, "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=-1"},
                      RuleCase{{0, 12, 31}, "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=31"},
                      RuleCase{{0, 12, 30}, "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=30"},
                      // Every month: the day, or the month's last day when the month is shorter.
                      RuleCase{{0, 0, 1}, "FREQ=MONTHLY;BYMONTHDAY=1"},
                      RuleCase{{0, 0, 28}, "FREQ=MONTHLY;BYMONTHDAY=28"},
                      RuleCase{{0, 0, 29}, "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1"},
                      RuleCase{{0, 0, 30}, "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1"},
                      RuleCase{{0, 0, 31}, "FREQ=MONTHLY;BYMONTHDAY=-1"},
                      // Day 0: every day of the month; month 0 and day 0: no day at all.
                      RuleCase{{0, 4, 0}, "FREQ=DAILY;BYMONTH=4"},
                      RuleCase{{2000, 2, 0}, "FREQ=DAILY;BYMONTH=2"}, RuleCase{{0, 0, 0}, ""}));

// The day the window first lists the line with 0 days left, found by asking it day by day.
std::optional<DayNumber> firstDayTheWindowShowsDue(const OccasionFields& fields, DayNumber from) {
  for (DayNumber day = from; day < from + 2 * 366; ++day) {
    if (resolveOccurrence(fields, day).daysLeft == 0) return day;
  }
  return std::nullopt;
}

// Every month and day a line can hold after the limits, from every day of two years
// (a common one and a leap one).
TEST(FirstDueDay, IsTheFirstDayTheWindowListsTheLineWithNoDaysLeft) {
  const DayNumber first = encodeDate(2027y / 1 / 1), last = encodeDate(2028y / 12 / 31);
  for (int month = 0; month <= 12; ++month) {
    for (int day = 0; day <= 31; ++day) {
      const OccasionFields fields{1990, month, day};
      for (DayNumber from = first; from <= last; ++from) {
        ASSERT_EQ(firstDueDay(fields, from), firstDayTheWindowShowsDue(fields, from))
            << "month " << month << ", day " << day << ", from day " << from;
      }
    }
  }
}

}  // namespace
}  // namespace zdarki
