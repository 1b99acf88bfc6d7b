/*
 * Tests dayFactsOf and showDayFacts. It checks the sign, glyph and season chosen at the borders of
 * their ranges, the range texts, and the date labels and progress written to a SheetRecord view.
 * It also checks the order of those label writes and how the two sheet calendars move from one
 * shown date to the next. SheetCalendars keeps the dates the day sheet takes the view's calendars
 * to hold, and is passed to every show so each move starts from there. Sweeps over every day from
 * 1900 to 2100 check range coverage, day and week counting, and where the calendars end.
 */
#include "dayview/day_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "calendar_cases.h"
#include "call_log.h"
#include "dayview/refresh.h"
#include "dayview/tables.h"
#include "tests/support/sheet_record.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

using namespace std::chrono;
using testing::dayOf;

// Reads the date the view's own calendar holds, as opposed to the copy kept in SheetCalendars.
std::chrono::year_month_day held(const SheetRecord& sheet, SheetCalendar calendar) {
  return sheet.calendar(calendar).date();
}

// Writes the facts of a shown date as a refresh does, the calendars moving from where the
// day sheet keeps them; the 1 January of its year.
DayNumber showFactsOf(DayNumber shown, SheetCalendars& calendars, DaySheetView& view) {
  const DayFacts facts = dayFactsOf(shown);
  showDayFacts(facts, calendars, view);
  return facts.yearStart;
}

// --- Signs and seasons -------------------------------------------------------------

struct BorderCase {
  std::chrono::year_month_day date;
  const char* sign;
  const char* glyph;
  const char* season;
};

// Lets gtest name a failing parameter by its date instead of printing the struct's raw bytes.
void PrintTo(const BorderCase& c, std::ostream* out) { PrintTo(c.date, out); }

class SignAndSeason : public ::testing::TestWithParam<BorderCase> {};

// Sign and season change on different days: 20 March already has the new sign but the old season,
// which changes on 21 March.
TEST_P(SignAndSeason, AtTheBordersOfTheirRanges) {
  const BorderCase& c = GetParam();
  const DayFacts facts = dayFactsOf(dayOf(c.date));
  EXPECT_EQ(facts.signName, c.sign);
  EXPECT_EQ(facts.glyph, c.glyph);
  EXPECT_EQ(facts.seasonName, c.season);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Borders, SignAndSeason,
    ::testing::Values(BorderCase{2025y / 1 / 1, "Koziorożec", "g", "Zima"},
                      BorderCase{2025y / 1 / 19, "Koziorożec", "g", "Zima"},
                      BorderCase{2025y / 1 / 20, "Wodnik", "h", "Zima"},
                      BorderCase{2025y / 2 / 18, "Wodnik", "h", "Zima"},
                      BorderCase{2025y / 2 / 19, "Ryby", "i", "Zima"},
                      BorderCase{2024y / 2 / 29, "Ryby", "i", "Zima"},
                      BorderCase{2025y / 3 / 19, "Ryby", "i", "Zima"},
                      BorderCase{2025y / 3 / 20, "Baran", "^", "Zima"},
                      BorderCase{2025y / 3 / 21, "Baran", "^", "Wiosna"},
                      BorderCase{2025y / 4 / 19, "Byk", "_", "Wiosna"},
                      BorderCase{2025y / 5 / 20, "Bliźnięta", "`", "Wiosna"},
                      BorderCase{2025y / 6 / 20, "Bliźnięta", "`", "Wiosna"},
                      BorderCase{2025y / 6 / 21, "Rak", "a", "Lato"},
                      BorderCase{2025y / 6 / 22, "Rak", "a", "Lato"},
                      BorderCase{2025y / 7 / 22, "Lew", "b", "Lato"},
                      BorderCase{2025y / 8 / 22, "Panna", "c", "Lato"},
                      BorderCase{2025y / 9 / 21, "Panna", "c", "Lato"},
                      BorderCase{2025y / 9 / 22, "Waga", "d", "Jesień"},
                      BorderCase{2025y / 10 / 23, "Skorpion", "e", "Jesień"},
                      BorderCase{2025y / 11 / 22, "Strzelec", "f", "Jesień"},
                      BorderCase{2025y / 12 / 20, "Strzelec", "f", "Jesień"},
                      BorderCase{2025y / 12 / 21, "Koziorożec", "g", "Zima"},
                      BorderCase{2024y / 12 / 31, "Koziorożec", "g", "Zima"}));
// clang-format on

TEST(DayFacts, RangeTextsAreShownAsWritten) {
  // 29 February lies in the Ryby sign range and the winter range, so it gets their range texts.
  const DayFacts leapDay = dayFactsOf(encodeDate(2024y / 2 / 29));
  EXPECT_EQ(leapDay.signRange, "19 luty - 19 marzec");
  EXPECT_EQ(leapDay.seasonRange, "21 grudzień - 20 marzec");
  const DayFacts autumn = dayFactsOf(encodeDate(2025y / 10 / 22));
  EXPECT_EQ(autumn.signRange, "22 wrzesień - 22 październik");
  EXPECT_EQ(autumn.seasonRange, "22 wrzesień - 20 grudzień");
}

// --- Date labels, written through the view ------------------------------------------

struct DateCase {
  std::chrono::year_month_day date;
  const char* weekday;
  const char* inWords;
  const char* quarterWeekDay;
  int dayOfYear;
};

void PrintTo(const DateCase& c, std::ostream* out) { PrintTo(c.date, out); }

class DateLabels : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateLabels, ShowWeekdayDateQuarterWeekAndDay) {
  const DateCase& c = GetParam();
  SheetRecord sheet(c.date);
  // The view and SheetCalendars start on the same date, so the sheet's copy matches what the
  // view's calendars hold.
  SheetCalendars calendars(c.date);
  const DayNumber yearStart = showFactsOf(dayOf(c.date), calendars, sheet);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label6), c.weekday);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label5), c.inWords);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label9), c.quarterWeekDay);
  // Progress is the day of the year. For 20 December 2024 that is 355: 335 days from January to
  // November in a leap year, plus 20.
  EXPECT_EQ(sheet.progress, c.dayOfYear);
  EXPECT_EQ(yearStart, encodeDate(c.date.year() / 1 / 1));
}

// The week numbers fit dayOfYear / 7 + 1 with integer division, whatever the weekday. For example,
// 6 January gives 6 / 7 + 1 = 1 and 7 January gives 7 / 7 + 1 = 2. Quarters follow the month, so
// 31 March is in quarter 1 and 1 April in quarter 2.
INSTANTIATE_TEST_SUITE_P(
    Days, DateLabels,
    ::testing::Values(
        DateCase{2024y / 12 / 20, "piątek", "20 grudnia 2024", "4 kwartał\r51 tydzień, 355 dzień roku", 355},
        DateCase{2025y / 1 / 1, "środa", "1 stycznia 2025", "1 kwartał\r1 tydzień, 1 dzień roku", 1},
        DateCase{2025y / 1 / 6, "poniedziałek", "6 stycznia 2025", "1 kwartał\r1 tydzień, 6 dzień roku", 6},
        DateCase{2025y / 1 / 7, "wtorek", "7 stycznia 2025", "1 kwartał\r2 tydzień, 7 dzień roku", 7},
        DateCase{2025y / 1 / 14, "wtorek", "14 stycznia 2025", "1 kwartał\r3 tydzień, 14 dzień roku", 14},
        DateCase{2025y / 3 / 31, "poniedziałek", "31 marca 2025", "1 kwartał\r13 tydzień, 90 dzień roku", 90},
        DateCase{2025y / 4 / 1, "wtorek", "1 kwietnia 2025", "2 kwartał\r14 tydzień, 91 dzień roku", 91},
        // the progress bar runs 1..366: one step short at the end of a common year
        DateCase{2025y / 12 / 31, "środa", "31 grudnia 2025", "4 kwartał\r53 tydzień, 365 dzień roku", 365},
        DateCase{2024y / 12 / 31, "wtorek", "31 grudnia 2024", "4 kwartał\r53 tydzień, 366 dzień roku", 366},
        DateCase{999y / 7 / 4, "czwartek", "4 lipca 0999", "3 kwartał\r27 tydzień, 185 dzień roku", 185}));

TEST(DayFacts, YearsHaveAtLeastFourDigits) {
  const std::pair<int, const char*> cases[] = {
      {1, "0001"}, {99, "0099"}, {999, "0999"}, {2024, "2024"}, {9999, "9999"}};
  // Years shorter than four digits get leading zeros, as in "4 lipca 0999" above.
  for (const auto& [year, written] : cases) EXPECT_EQ(fourDigitYear(year), written);
}

TEST(DayFacts, WrittenInTheSheetsOrder) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetCalendars calendars(2024y / 12 / 20);
  showFactsOf(encodeDate(2024y / 12 / 20), calendars, sheet);
  using enum SheetLabel;
  // labelOrder records each setLabelText call in turn, so this fixes the sequence and not just the
  // final texts. The same sequence opens kFactsOf20December2024 in the sheet tests.
  EXPECT_EQ(sheet.labelOrder, (std::vector<SheetLabel>{label7, Label8, Label10, Label12, Label11, Label6,
                                                       Label5, Label9, Label3, Label4}));
}

// --- The two calendars ---------------------------------------------------------------

using SetterLog = testing::CallLog;

using testing::MonthChange;

class CalendarsFollow : public ::testing::TestWithParam<MonthChange> {};

TEST_P(CalendarsFollow, FromOneShownDateToTheNext) {
  const MonthChange& c = GetParam();
  SetterLog sheet(c.from);
  SheetCalendars calendars(c.from);
  showFactsOf(dayOf(c.from), calendars, sheet);
  // Clearing after the first show keeps only the setter calls made by the move from c.from to
  // c.to.
  sheet.calendarCalls.clear();
  // A setter that forms a date that does not exist throws ConversionError, so this checks that the
  // move never passes through such a date.
  ASSERT_NO_THROW(showFactsOf(dayOf(c.to), calendars, sheet));
  EXPECT_EQ(held(sheet, SheetCalendar::Calendar1), c.to);
  EXPECT_EQ(held(sheet, SheetCalendar::Calendar2), c.calendar2);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label3), c.heading1);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label4), c.heading2);
  EXPECT_EQ(sheet.calendarCalls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Changes, CalendarsFollow, ::testing::ValuesIn(testing::kMonthChanges));

std::chrono::year_month_day firstOfNextMonth(const std::chrono::year_month_day& date) {
  const std::chrono::year_month month = date.year() / date.month();
  // December rolls over to January of the next year, and any other month just adds one. For
  // example, 20 December 2024 gives 1 January 2025.
  return month.month() == std::chrono::December ? (month.year() + std::chrono::years{1}) / 1 / 1
                                                : month.year() / (month.month() + std::chrono::months{1}) / 1;
}

// --- Sweeps over every day from 1900 to 2100 -----------------------------------------

const DayNumber kSweepFirst = encodeDate(1900y / 1 / 1);
const DayNumber kSweepLast = encodeDate(2100y / 12 / 31);

template <typename Entry>
long holdersOf(std::span<const Entry> entries, const std::chrono::year_month_day& date) {
  // Counts the entries whose day range holds the month and day. Exactly one means the ranges
  // neither overlap nor leave a gap at that date.
  return std::count_if(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.days.holds(date.month() / date.day()); });
}

TEST(DayFactsSweep, OneSignAndOneSeasonEachDayChangingOnlyToTheNext) {
  // Starting from 31 December lets 1 January 1900 be compared with the day before it.
  int previousSign = zodiacSignOf(December / 31).number;
  const char* previousSeason = seasonOf(December / 31).name;
  std::vector<int> daysPerSign(13, 0);
  for (DayNumber day = kSweepFirst; day <= kSweepLast; ++day) {
    const std::chrono::year_month_day date = decodeDate(day);
    ASSERT_EQ(holdersOf(zodiacSigns(), date), 1) << ::testing::PrintToString(date);
    ASSERT_EQ(holdersOf(seasons(), date), 1) << ::testing::PrintToString(date);
    const ZodiacSign& sign = zodiacSignOf(date.month() / date.day());
    // previousSign % 12 + 1 lets sign 12 be followed by sign 1 (12 % 12 + 1 = 1). Sign numbers run
    // 1..12, so daysPerSign has 13 slots indexed by number, and slot 0 stays unused.
    ASSERT_TRUE(sign.number == previousSign || sign.number == previousSign % 12 + 1) << day;
    ++daysPerSign[static_cast<std::size_t>(sign.number)];
    previousSign = sign.number;
    previousSeason = seasonOf(date.month() / date.day()).name;
  }
  EXPECT_STREQ(previousSeason, "Zima");  // the sweep ends on 31 December
  // Capricorn spans the new year: 11 + 19 days in each of the 201 years.
  EXPECT_EQ(daysPerSign[1], 201 * 30);
}

TEST(DayFactsSweep, DayOfYearStepsByOneTheWeekNeverGoesBackAndTheSignIsTheHoldersOne) {
  // Starting from 31 December 1899 sends the first day through the 1 January branch.
  DayFacts previous = dayFactsOf(kSweepFirst - 1);
  for (DayNumber day = kSweepFirst; day <= kSweepLast; ++day) {
    const DayFacts facts = dayFactsOf(day);
    const year_month_day ymd{toSysDays(day)};
    // On 1 January the day before must have closed a year of 365 or 366 days, and both day and
    // week restart at 1.
    if (numberOf(facts.date.month()) == 1 && numberOf(facts.date.day()) == 1) {
      ASSERT_EQ(previous.dayOfYear, year{numberOf(facts.date.year()) - 1}.is_leap() ? 366 : 365)
          << numberOf(facts.date.year());
      ASSERT_EQ(facts.dayOfYear, 1);
      ASSERT_EQ(facts.week, 1);
    } else {
      ASSERT_EQ(facts.dayOfYear, previous.dayOfYear + 1) << day;
      // Within a year the week stays the same or rises by one from day to day.
      ASSERT_GE(facts.week, previous.week) << day;
      ASSERT_LE(facts.week, previous.week + 1) << day;
    }
    // Checks dayOfYear against a count made with chrono: days since 1 January, plus one.
    ASSERT_EQ(facts.dayOfYear, (sys_days{ymd} - sys_days{ymd.year() / January / 1}).count() + 1);
    ASSERT_LE(facts.week, 53);
    // The sheet shows the one sign whose range holds the date.
    const auto sign = std::find_if(zodiacSigns().begin(), zodiacSigns().end(), [&](const ZodiacSign& s) {
      return s.days.holds(facts.date.month() / facts.date.day());
    });
    // zodiacGlyphs is indexed by sign number minus one; this gives the one-character glyph of the
    // sign whose range holds the date.
    ASSERT_EQ(facts.glyph, std::string(1, zodiacGlyphs()[static_cast<std::size_t>(sign->number) - 1])) << day;
    previous = facts;
  }
}

// Scrolling one day at a time, the calendars always end on the shown date and the 1st of
// the following month, where the day sheet takes them to be.
TEST(DayFactsSweep, CalendarsFollowEveryDayInTurn) {
  SheetRecord sheet(decodeDate(kSweepFirst));
  SheetCalendars calendars(decodeDate(kSweepFirst));
  for (DayNumber day = kSweepFirst; day <= kSweepLast; ++day) {
    const std::chrono::year_month_day date = decodeDate(day);
    // The same view and SheetCalendars carry over from day to day, so each show starts where the
    // previous one left the calendars.
    const DayNumber yearStart = showFactsOf(day, calendars, sheet);
    ASSERT_EQ(held(sheet, SheetCalendar::Calendar1), date) << day;
    ASSERT_EQ(held(sheet, SheetCalendar::Calendar2), firstOfNextMonth(date)) << day;
    // The dates the day sheet keeps are the ones the view's calendars hold.
    ASSERT_EQ(calendars.held(SheetCalendar::Calendar1), date) << day;
    ASSERT_EQ(calendars.held(SheetCalendar::Calendar2), firstOfNextMonth(date)) << day;
    // The returned year start is the 1 January of the shown date's year.
    ASSERT_EQ(yearStart, encodeDate(date.year() / 1 / 1));
  }
}

// A jump from any 29 February to any day of the following year takes no error.
TEST(DayFactsSweep, JumpsFromTheLeapDayIntoTheNextYear) {
  int jumps = 0;
  // 1904 to 2096 in steps of 4 gives 49 leap years, all inside the sweep (1900 and 2100 are not
  // leap). Each is followed by a common year, hence 49 × 365 jumps.
  for (int leapYear = 1904; leapYear <= 2096; leapYear += 4) {
    const DayNumber leapDay = encodeDate(asYear(leapYear) / 2 / 29);
    for (DayNumber day = encodeDate(asYear(leapYear + 1) / 1 / 1);
         day <= encodeDate(asYear(leapYear + 1) / 12 / 31); ++day) {
      // A fresh view and fresh calendars on 29 February for each target day mean every jump starts
      // from the leap day itself.
      SheetRecord sheet(asYear(leapYear) / 2 / 29);
      SheetCalendars calendars(asYear(leapYear) / 2 / 29);
      showFactsOf(leapDay, calendars, sheet);
      ASSERT_NO_THROW(showFactsOf(day, calendars, sheet)) << leapYear << " -> " << day;
      ASSERT_EQ(held(sheet, SheetCalendar::Calendar1), decodeDate(day));
      ASSERT_EQ(held(sheet, SheetCalendar::Calendar2), firstOfNextMonth(decodeDate(day)));
      // The sheet's copy of Calendar2 must agree with what the view's Calendar2 holds.
      ASSERT_EQ(calendars.held(SheetCalendar::Calendar2), held(sheet, SheetCalendar::Calendar2));
      ++jumps;
    }
  }
  EXPECT_EQ(jumps, 49 * 365);
}

}  // namespace
}  // namespace zdarki
