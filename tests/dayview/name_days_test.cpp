/*
 * Tests that nextOccurrence gives the first date on or after a day number with a given month and
 * day, and that nameDaysOf lists the matching records of a names file nearest first.
 */
#include "dayview/name_days.h"

#include <gtest/gtest.h>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

TEST(NextOccurrence, OnOrAfterTheDate) {
  const struct {
    std::chrono::year_month_day from;
    int month, day;
    std::chrono::year_month_day expected;
  } cases[] = {
      {2024y / 12 / 20, 12, 20, 2024y / 12 / 20}, {2024y / 12 / 20, 12, 21, 2024y / 12 / 21},
      {2024y / 12 / 20, 12, 19, 2025y / 12 / 19}, {2024y / 12 / 20, 7, 26, 2025y / 7 / 26},
      {2024y / 1 / 1, 2, 29, 2024y / 2 / 29},     {2024y / 3 / 1, 2, 29, 2028y / 2 / 29},
      {2097y / 3 / 1, 2, 29, 2104y / 2 / 29},  // 2100 is a common year
  };
  for (const auto& c : cases) {
    // encodeDate gives the day number nextOccurrence counts from; decodeDate turns its result back
    // into a calendar date to compare.
    const DayNumber from = encodeDate(c.from);
    EXPECT_EQ(decodeDate(nextOccurrence(asMonth(c.month) / asDay(c.day), from)), c.expected)
        << c.month << "/" << c.day;
  }
}

TEST(NameDaysOf, NearestFirstWithWeekdayAndNames) {
  const std::string file =
      "7 26 Anny,Grażyny,\r\n12 25 Anastazji,Anny,\r\n1 1 Mieszka,\r\n2 29 Anny,\r\n13 1 Anny,\r\n7 26 "
      "Anny,\r\n";
  const auto days = nameDaysOf(NamesReader(file), "ANNA", encodeDate(2024y / 12 / 20));
  // Of the five real dates, 12 25, both 7 26 and 2 29 hold Anny; 1 1 does not.
  ASSERT_EQ(days.size(), 4u);  // 13 1 is no date
  EXPECT_EQ(days[0].daysLeft, 5);
  EXPECT_EQ(days[0].dateText, "25 grudnia");
  EXPECT_EQ(days[0].weekday, "środa");
  EXPECT_EQ(days[0].names, "Anastazji\rAnny\r");
  // From 20 December 2024: 11 days to the year end, 181 through June, 26 in July, 218 in all.
  EXPECT_EQ(days[1].daysLeft, 218);
  EXPECT_EQ(days[1].names, "Anny\rGrażyny\r");
  EXPECT_EQ(days[1].weekday, "sobota");
  EXPECT_EQ(days[2].daysLeft, 218);  // the second record of 26 July, in file order
  EXPECT_EQ(days[2].names, "Anny\r");
  EXPECT_EQ(days[3].date.month(), std::chrono::February);
  EXPECT_EQ(days[3].daysLeft, encodeDate(2028y / 2 / 29) - encodeDate(2024y / 12 / 20));
}

}  // namespace
}  // namespace zdarki
