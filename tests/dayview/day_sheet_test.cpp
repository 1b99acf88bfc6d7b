/*
 * Tests buildDaySheet and applyDaySheet. buildDaySheet reads the occasions and names sources into
 * a DaySheet, and applyDaySheet writes that sheet into a view. The tests cover the order of
 * occasion rows, the fields of a complete sheet, how far a refresh gets and which error stops it,
 * and the exact calls applyDaySheet makes on a CallLog view. A SheetState passed to consecutive
 * applies carries state between them, such as the year start and whether the heading was set. In
 * each occasions text the first line is the window in days.
 */
#include "dayview/day_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "call_log.h"
#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "dayview/refresh.h"
#include "tests/support/sheet_record.h"
#include "tests/support/sheet_sources.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// Every table case is shown on this date.
const DayNumber kShown = encodeDate(2024y / 12 / 20);

std::vector<std::string> descriptions(const std::vector<OccasionRow>& rows) {
  std::vector<std::string> texts;
  for (const OccasionRow& row : rows) texts.push_back(row.description);
  return texts;
}

// --- The caption order ---------------------------------------------------------------

struct OrderCase {
  const char* what;
  std::string lines;  // occasion lines after a 30-day window, shown on 20 December 2024
  std::vector<std::string> order;
};

// In these cases a "0000" year recurs each year and a "00" month recurs each month. On 20
// December, "year" (22 December) is 2 days away, "month" (25 December) is 5, and "new" (1 January)
// is 12. Captions are padded to two digits, so "09 dni" sorts before "10 dni" as bytes.
const OrderCase kOrderCases[] = {
    {"later lines due sooner", "0000.01.19 cc\r\n0000.12.25 bb\r\n0000.12.20 aa\r\n", {"aa", "bb", "cc"}},
    {"equal days left keep file order",
     "0000.12.25 b1\r\n0000.12.21 aa\r\n0000.12.25 b2\r\n0000.12.25 b3\r\n",
     {"aa", "b1", "b2", "b3"}},
    {"one digit before two digits",
     "0000.12.30 ten\r\n0000.12.29 nine\r\n0000.12.31 eleven\r\n",
     {"nine", "ten", "eleven"}},
    {"every month and yearly lines mixed",
     "0000.00.25 month\r\n0000.12.22 year\r\n0000.01.01 new\r\n",
     {"year", "month", "new"}},
    {"rows before an error are sorted too",
     "0000.12.28 late\r\n0000.12.21 early\r\n0000.1x.01 bad\r\n",
     {"early", "late"}},
};

class ListOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ListOrder, RowsAreInAscendingDaysLeftAndEqualOnesInFileOrder) {
  const OrderCase& c = GetParam();
  const DaySheet sheet = buildDaySheet(kShown, sourcesOf("30\r\n" + c.lines, ""), RunMode::Normal);
  EXPECT_EQ(descriptions(sheet.occasions.rows()), c.order) << c.what;
  // The view gets them as they are: it appends.
  SheetRecord record(2024y / 12 / 20);
  SheetState state;
  // In the error case applyDaySheet throws after writing the rows; the catch lets the row check
  // below run for every case.
  try {
    applyDaySheet(sheet, state, record);
  } catch (const ConversionError&) {
  }
  // record.rows holds the rows in the order addOccasion was called.
  EXPECT_EQ(record.rows, sheet.occasions.rows());
}

INSTANTIATE_TEST_SUITE_P(Files, ListOrder, ::testing::ValuesIn(kOrderCases));

// Sorting by days left is the caption order of the list: captions compared as bytes, rows
// with equal captions in the order they came.
TEST(SheetRows, AreInTheOrderOfTheCaptionTexts) {
  // The fixed seed makes the rows repeatable. 2000 rows over 100 daysLeft values give about 20
  // rows per caption, so the check covers ties kept in insertion order.
  std::mt19937 random(1998);
  std::uniform_int_distribution<int> daysLeft(0, 99);
  std::vector<OccasionRow> rows(2000);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].daysLeft = daysLeft(random);
    rows[i].description = std::to_string(i);
  }
  std::vector<OccasionRow> byCaption = rows;
  std::stable_sort(byCaption.begin(), byCaption.end(),
                   [](const OccasionRow& a, const OccasionRow& b) { return a.caption() < b.caption(); });
  SheetRows order;
  // Rows are added one at a time, so the final order must come from add itself.
  for (const OccasionRow& row : rows) order.add(row);
  EXPECT_EQ(order.rows(), byCaption);
}

// --- The sheet as data -----------------------------------------------------------------

TEST(DaySheet, HoldsTheRowsNamesFactsAndCalendarsAsData) {
  const DaySheet sheet = buildDaySheet(
      kShown, sourcesOf("30\r\n1990.12.24 Urodziny Kasi !!!\r\n", "12 20 Bogumiły,Dominika,\r\n"),
      RunMode::Normal);
  EXPECT_EQ(sheet.end, RefreshEnd::Complete);
  EXPECT_EQ(sheet.error, std::nullopt);
  EXPECT_EQ(sheet.windowDays, 30);
  EXPECT_EQ(sheet.heading(), "Zdarki w ciągu najbliższych 30 dni:");
  ASSERT_EQ(sheet.occasions.size(), 1u);
  const OccasionRow row = sheet.occasions.rows()[0];
  // 24 December is 4 days after 20 December, written with two digits.
  EXPECT_EQ(row.caption(), "04 dni");
  EXPECT_EQ(row.daysLeft, 4);
  EXPECT_EQ(row.dateText(), "24 grudnia 1990");
  EXPECT_EQ(row.weekdayText(), "wtorek");
  // The count appended is 2024 − 1990 = 34 years.
  EXPECT_EQ(row.description, "Urodziny Kasi !!! (34 rocznica)");
  ASSERT_TRUE(sheet.names.has_value());
  EXPECT_EQ(sheet.names->size(), 3u);  // the trailing comma leaves an empty last line
  EXPECT_EQ(sheet.namesLabel(), "Bogumiły\rDominika\r");
  EXPECT_EQ(sheet.facts.date, ((2024y / 12 / 20)));
  EXPECT_EQ(sheet.facts.quarter, 4);
  EXPECT_EQ(sheet.facts.week, 51);
  EXPECT_EQ(sheet.facts.dayOfYear, 355);
  EXPECT_EQ(sheet.facts.signNumber, 12);
  EXPECT_EQ(sheet.facts.signSymbol, "♐");
  // The second calendar is the 1st of the month after the shown date.
  EXPECT_EQ(sheet.secondCalendar, ((2025y / 1 / 1)));
}

struct EndCase {
  const char* what;
  std::string occasions;
  RunMode mode;
  RefreshEnd end;
  std::optional<std::string> error;
  std::optional<int> window;
  std::size_t rows;
};

// "7 " fails as it does in parseIntField. An empty file's window field is the empty text. Silent
// mode with nothing due ends early with no rows. A bad day after a good row keeps that row and the
// window already read.
const EndCase kEndCases[] = {
    {"complete", "07\r\n0000.12.21 x!\r\n", RunMode::Normal, RefreshEnd::Complete, std::nullopt, 7, 1},
    {"silent with a row due", "07\r\n0000.12.21 x!\r\n", RunMode::Silent, RefreshEnd::Complete, std::nullopt,
     7, 1},
    {"silent, nothing due", "07\r\n0000.06.01 x!\r\n", RunMode::Silent, RefreshEnd::SilentNothingDue,
     std::nullopt, 7, 0},
    {"normal, nothing due", "07\r\n", RunMode::Normal, RefreshEnd::Complete, std::nullopt, 7, 0},
    {"a bad window", "7 \r\n0000.12.21 x!\r\n", RunMode::Normal, RefreshEnd::AtConversionError,
     "'7 ' is not a valid integer value", std::nullopt, 0},
    {"an empty file", "", RunMode::Normal, RefreshEnd::AtConversionError, "'' is not a valid integer value",
     std::nullopt, 0},
    {"a bad day mid-file", "07\r\n0000.12.21 x!\r\n0000.12.2x y!\r\n", RunMode::Silent,
     RefreshEnd::AtConversionError, "'2x' is not a valid integer value", 7, 1},
};

class HowFar : public ::testing::TestWithParam<EndCase> {};

TEST_P(HowFar, TheSheetTellsHowFarTheRefreshGotAndWhatStoppedIt) {
  const EndCase& c = GetParam();
  int namesReads = 0;
  // namesReads counts the calls to the names source.
  const SheetSources sources{[&c] { return FileBytes(c.occasions); },
                             [&namesReads] {
                               ++namesReads;
                               return FileBytes(std::string("12 20 Bogumiły,\r\n"));
                             }};
  const DaySheet sheet = buildDaySheet(kShown, sources, c.mode);
  EXPECT_EQ(sheet.end, c.end) << c.what;
  EXPECT_EQ(sheet.error, c.error) << c.what;
  EXPECT_EQ(sheet.windowDays, c.window) << c.what;
  EXPECT_EQ(sheet.occasions.size(), c.rows) << c.what;
  // The names file is read only by a refresh that gets as far as the names.
  EXPECT_EQ(namesReads, sheet.complete() ? 1 : 0) << c.what;
  EXPECT_EQ(sheet.names.has_value(), sheet.complete()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Ends, HowFar, ::testing::ValuesIn(kEndCases));

// --- Applying a sheet to a view ------------------------------------------------------

using testing::CallLog;
using Calls = std::vector<std::string>;

// The facts calls for 20 December 2024 on a view whose calendars start there, with setter calls
// kept even when the value is unchanged. A calendar is set to day 1 before its month changes.
// Calendar2 goes to day 1, then January, then 2025, ending on 1 January 2025.
const Calls kFactsOf20December2024 = {"label7", "Label8", "Label10", "Label12",      "Label11",
                                      "Label6", "Label5", "Label9",  "progress 355", "1Y2024",
                                      "2Y2024", "1D1",    "1M12",    "1D20",         "2D1",
                                      "2M1",    "2Y2025", "Label3",  "Label4"};

Calls concat(Calls first, const Calls& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct ApplyCase {
  const char* what;
  std::string occasions;
  RunMode mode;
  bool throws;
  Calls calls;
};

// With a 30-day window on 20 December, 21 December gives "01 dni" and 24 December gives "04 dni".
// The list is cleared first in every case, and in the error case only the rows before the bad line
// are added.
const ApplyCase kApplyCases[] = {
    {"a normal refresh", "30\r\n0000.12.24 bb\r\n0000.12.21 aa\r\n", RunMode::Normal, false,
     concat({"clear", "row 01 dni", "row 04 dni", "Label1", "Label2"}, kFactsOf20December2024)},
    {"silent mode, nothing due: the list alone",
     "30\r\n0000.06.01 far\r\n",
     RunMode::Silent,
     false,
     {"clear"}},
    {"silent mode with a row due: the whole sheet", "30\r\n0000.12.21 aa\r\n", RunMode::Silent, false,
     concat({"clear", "row 01 dni", "Label1", "Label2"}, kFactsOf20December2024)},
    {"a conversion error mid-file: the rows before it, then the error",
     "30\r\n0000.12.24 bb\r\n0000.1x.01 bad\r\n",
     RunMode::Normal,
     true,
     {"clear", "row 04 dni"}},
};

class Apply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(Apply, WritesTheViewInTheRefreshOrderAndStopsWhereTheSheetStopped) {
  const ApplyCase& c = GetParam();
  CallLog view(2024y / 12 / 20);
  SheetState state;
  const DaySheet sheet = buildDaySheet(kShown, sourcesOf(c.occasions, "12 20 Bogumiły,\r\n"), c.mode);
  if (c.throws) {
    EXPECT_THROW(applyDaySheet(sheet, state, view), ConversionError) << c.what;
    // After the throw state.yearStart must still be 0, since the facts were never written.
    EXPECT_EQ(state.yearStart, 0);
  } else {
    applyDaySheet(sheet, state, view);
  }
  EXPECT_EQ(view.calls, c.calls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Sheets, Apply, ::testing::ValuesIn(kApplyCases));

TEST(Apply, TheHeadingIsSetOnlyUntilARefreshHasBeenComplete) {
  CallLog view(2024y / 12 / 20);
  SheetState state;
  // The first apply is complete, with a 30-day window; the second shows the next day with a 7-day
  // window.
  applyDaySheet(buildDaySheet(kShown, sourcesOf("30\r\n", ""), RunMode::Normal), state, view);
  view.calls.clear();
  applyDaySheet(buildDaySheet(kShown + 1, sourcesOf("07\r\n", ""), RunMode::Normal), state, view);
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Label1"), 0);
  // Label1 still shows the 30-day heading from the first complete refresh.
  EXPECT_EQ(*view.label(SheetLabel::Label1), "Zdarki w ciągu najbliższych 30 dni:");
  // No names for 21 December: the names label is not written at all.
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Label2"), 0);
}

// A calendar on 29 February steps to the 1st before it takes a common year, so a jump from
// 29 February 2024 to a day of 2025 does not fail.
TEST(Apply, TheCalendarsLeaveTheTwentyNinthOfFebruaryBeforeACommonYear) {
  CallLog view(2024y / 2 / 29);
  SheetState state;
  applyDaySheet(buildDaySheet(encodeDate(2024y / 2 / 29), sourcesOf("30\r\n", ""), RunMode::Normal), state,
                view);
  view.calls.clear();
  ASSERT_NO_THROW(applyDaySheet(
      buildDaySheet(encodeDate(2025y / 3 / 10), sourcesOf("30\r\n", ""), RunMode::Normal), state, view));
  // find returns the first match, so the day-to-1 step must come before the first change of year
  // to 2025.
  const auto dayToFirst = std::find(view.calls.begin(), view.calls.end(), "1D1");
  const auto year = std::find(view.calls.begin(), view.calls.end(), "1Y2025");
  ASSERT_NE(year, view.calls.end());
  EXPECT_LT(dayToFirst, year);
  // After all the steps, Calendar1 ends on the new shown date.
  EXPECT_EQ(std::as_const(view).calendar(SheetCalendar::Calendar1).date(), ((2025y / 3 / 10)));
}

}  // namespace
}  // namespace zdarki
