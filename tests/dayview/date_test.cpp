#include "dayview/date.h"

#include <gtest/gtest.h>

#include "dayview/conversion.h"

namespace zdarki {
namespace {

TEST(Dates, KnownDayNumbers) {
  EXPECT_EQ(encodeDate(1899, 12, 30), 0);
  EXPECT_EQ(encodeDate(1998, 7, 1), 35977);
  EXPECT_EQ(encodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(encodeDate(1927, 5, 18), 10000);
  EXPECT_EQ(encodeDate(2173, 10, 13), 99999);
  EXPECT_EQ(dayOfWeek(0), 7);                          // a Saturday
  EXPECT_EQ(dayOfWeek(encodeDate(2025, 1, 5)), 1);     // a Sunday
  EXPECT_EQ(dayOfWeek(encodeDate(2024, 12, 20)), 6);   // a Friday
}

TEST(Dates, DatesThatDoNotExistAreAConversionError) {
  for (const CivilDate bad : {CivilDate{2023, 2, 29}, CivilDate{2024, 4, 31}, CivilDate{2024, 13, 1},
                              CivilDate{2024, 0, 1}, CivilDate{2024, 1, 0}, CivilDate{0, 1, 1}}) {
    EXPECT_THROW(encodeDate(bad.year, bad.month, bad.day), ConversionError) << bad.year << "-" << bad.month;
  }
  try {
    encodeDate(2023, 2, 29);
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "Invalid argument to date encode");
  }
}

// Every day from 1900 to 2100: decoding and encoding agree, days follow each other, and
// the weekday moves on by one.
TEST(Dates, SweepOfTwoCenturies) {
  const DayNumber first = encodeDate(1900, 1, 1);
  const DayNumber last = encodeDate(2100, 12, 31);
  CivilDate previous = decodeDate(first - 1);
  for (DayNumber day = first; day <= last; ++day) {
    const CivilDate date = decodeDate(day);
    ASSERT_EQ(encodeDate(date.year, date.month, date.day), day);
    ASSERT_LE(date.day, daysInMonth(date.year, date.month));
    const bool nextInMonth = date.day == previous.day + 1 && date.month == previous.month;
    const bool firstOfMonth = date.day == 1 && previous.day == daysInMonth(previous.year, previous.month);
    ASSERT_TRUE(nextInMonth || firstOfMonth) << day;
    ASSERT_EQ(dayOfWeek(day), dayOfWeek(day - 1) % 7 + 1);
    previous = date;
  }
}

}  // namespace
}  // namespace zdarki
