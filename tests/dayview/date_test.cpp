/*
 * Tests the day-number functions. encodeDate counts days from 30 December 1899 as day 0, and
 * weekdayOf maps a day number to its weekday. Impossible dates throw ConversionError with a fixed
 * message. asMonth, asDay and asYear turn out-of-range integers into values that are not ok(). A
 * sweep over 1900 to 2100 checks that decodeDate and encodeDate round-trip and that consecutive
 * day numbers are consecutive dates.
 */
#include "dayview/date.h"

#include <gtest/gtest.h>

#include "dayview/conversion.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

TEST(Dates, KnownDayNumbers) {
  // Day 0 is 30 December 1899, which weekdayOf(0) below puts on a Saturday; 1 January 2000 is
  // 36526 days later.
  EXPECT_EQ(encodeDate(1899y / 12 / 30), 0);
  EXPECT_EQ(encodeDate(1998y / 7 / 1), 35977);
  EXPECT_EQ(encodeDate(2000y / 1 / 1), 36526);
  EXPECT_EQ(encodeDate(1927y / 5 / 18), 10000);
  EXPECT_EQ(encodeDate(2173y / 10 / 13), 99999);
  EXPECT_EQ(weekdayOf(0), std::chrono::Saturday);
  EXPECT_EQ(weekdayOf(encodeDate(2025y / 1 / 5)), std::chrono::Sunday);
  EXPECT_EQ(weekdayOf(encodeDate(2024y / 12 / 20)), std::chrono::Friday);
}

TEST(Dates, DatesThatDoNotExistAreAConversionError) {
  // The bad dates are a 29 February in a common year, a 31st in a 30-day month, months 13 and 0,
  // and day 0. They also include year 0, which chrono itself reports as ok(), so encodeDate
  // rejects it on its own.
  for (const std::chrono::year_month_day bad : {(2023y / 2 / 29), (2024y / 4 / 31), (2024y / 13 / 1),
                                                (2024y / 0 / 1), (2024y / 1 / 0), (0y / 1 / 1)}) {
    EXPECT_THROW(encodeDate(bad), ConversionError) << numberOf(bad.year()) << "-" << numberOf(bad.month());
  }
  try {
    encodeDate(2023y / 2 / 29);
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "Invalid argument to date encode");
  }
}

// chrono's constructors keep a byte of a month or day: 257 would read as 1. A number read
// from a file must give a value that is not ok() instead.
TEST(Dates, NumbersOutsideTheirRangeGiveNoCalendarValue) {
  // Each row says whether the number is a valid month (1–12), day (1–31) and year. Years are
  // accepted up to 32767 but not at 32768 or -32768, which lie outside chrono's year range.
  const struct {
    int number;
    bool isMonth, isDay, isYear;
  } cases[] = {
      {1, true, true, true},         {12, true, true, true},       {13, false, true, true},
      {31, false, true, true},       {32, false, false, true},     {0, false, false, true},
      {-1, false, false, true},      {257, false, false, true},    {268, false, false, true},
      {9999, false, false, true},    {32767, false, false, true},  {32768, false, false, false},
      {-32768, false, false, false}, {65537, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asMonth(c.number).ok(), c.isMonth) << c.number;
    if (c.isMonth) {
      EXPECT_EQ(static_cast<unsigned>(asMonth(c.number)), static_cast<unsigned>(c.number));
    }
    EXPECT_EQ(asDay(c.number).ok(), c.isDay) << c.number;
    if (c.isDay) {
      EXPECT_EQ(static_cast<unsigned>(asDay(c.number)), static_cast<unsigned>(c.number));
    }
    EXPECT_EQ(asYear(c.number).ok(), c.isYear) << c.number;
    if (c.isYear) {
      EXPECT_EQ(static_cast<int>(asYear(c.number)), c.number);
    }
  }
  // Each of these would encode a real date if the number had been cut to its low bits, so the
  // throw shows that the out-of-range value reaches encodeDate as not ok().
  EXPECT_THROW(encodeDate(asYear(2024) / asMonth(257) / asDay(1)), ConversionError);
  EXPECT_THROW(encodeDate(asYear(2024) / asMonth(1) / asDay(257)), ConversionError);
  EXPECT_THROW(encodeDate(asYear(67560) / asMonth(1) / asDay(1)), ConversionError);  // 67560 - 65536 = 2024
}

// Every day from 1900 to 2100: decoding and encoding agree, days follow each other, and
// the weekday moves on by one.
TEST(Dates, SweepOfTwoCenturies) {
  const DayNumber first = encodeDate(1900y / 1 / 1);
  const DayNumber last = encodeDate(2100y / 12 / 31);
  // Starting from the day before the range lets 1 January 1900 be compared with 31 December 1899
  // like any other day.
  std::chrono::year_month_day previous = decodeDate(first - 1);
  for (DayNumber day = first; day <= last; ++day) {
    const std::chrono::year_month_day date = decodeDate(day);
    ASSERT_EQ(encodeDate(date), day);
    ASSERT_LE(numberOf(date.day()), daysInMonth(date.year() / date.month()));
    // A day either follows the previous one in the same month, or is a 1st after a month's last
    // day. For example, 1 March 2000 passes because daysInMonth gives 29 for February 2000.
    const bool nextInMonth = numberOf(date.day()) == numberOf(previous.day()) + 1 &&
                             numberOf(date.month()) == numberOf(previous.month());
    const bool firstOfMonth = numberOf(date.day()) == 1 &&
                              numberOf(previous.day()) == daysInMonth(previous.year() / previous.month());
    ASSERT_TRUE(nextInMonth || firstOfMonth) << day;
    // chrono weekday addition wraps modulo 7, so Saturday plus one day is Sunday.
    ASSERT_EQ(weekdayOf(day), weekdayOf(day - 1) + std::chrono::days{1});
    previous = date;
  }
}

}  // namespace
}  // namespace zdarki
