/*
 * Tests the holiday rules from end to end. The computus is checked against a separate epact
 * reckoning for every Gregorian year to 4099, and the weekday rules are checked against tzdata's
 * Warsaw clock changes read through zdump. Single lines of the holidays file are parsed into a
 * rule, a fault or nothing, and nextHoliday is checked against a backward day-by-day sweep. The
 * rules are then fed into buildDaySheet and wyswietlanie through sourcesOf, with the views' label
 * writes caught by SheetRecord.
 */
#include "dayview/holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "dayview/day_sheet.h"
#include "dayview/encoding.h"
#include "dayview/refresh.h"
#include "dayview/text_file.h"
#include "tests/support/date_print.h"
#include "tests/support/sheet_record.h"
#include "tests/support/sheet_sources.h"

namespace zdarki {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Prints a date the way gtest prints it, so a failure message shows the two dates being compared.
std::string text(year_month_day date) { return ::testing::PrintToString(date); }

// --- Easter -------------------------------------------------------------------------

// Easter by a second way, the epact of the Gregorian reform (Knuth, TAOCP vol. 1,
// 1.3.2 exercise 14): written apart from the program's computus, so that a slip in either
// shows as a difference.
year_month_day easterByEpact(int y) {
  // Place of the year in the 19-year cycle, 1..19. Traced for 2024: golden 11, century 21,
  // droppedLeaps 3, moonCorrection 1, sundayKey 2517, epact 19, fullMoon 25, sunday 31, which
  // gives March 31.
  const int golden = y % 19 + 1;
  const int century = y / 100 + 1;
  const int droppedLeaps = 3 * century / 4 - 12;
  const int moonCorrection = (8 * century + 5) / 25 - 5;
  const int sundayKey = 5 * y / 4 - droppedLeaps - 10;
  int epact = (11 * golden + 20 + moonCorrection - droppedLeaps) % 30;
  // C++ % keeps the sign of the dividend, so a negative sum would leave a negative epact; adding
  // 30 brings it back into 0..29.
  if (epact < 0) epact += 30;
  if ((epact == 25 && golden > 11) || epact == 24) ++epact;
  int fullMoon = 44 - epact;  // a day of March, beyond 31 into April
  // A full moon before March 21 is too early, so it moves one 30-day lunar month on.
  if (fullMoon < 21) fullMoon += 30;
  // (sundayKey + fullMoon) % 7 is 0..6, so this adds 1..7 days: the first Sunday strictly after
  // the full moon, never the full moon's own day.
  const int sunday = fullMoon + 7 - (sundayKey + fullMoon) % 7;
  // March days above 31 carry into April, so sunday 32 becomes April 1.
  return sunday > 31 ? year{y} / April / day{static_cast<unsigned>(sunday - 31)}
                     : year{y} / March / day{static_cast<unsigned>(sunday)};
}

// 1583 is the first whole year of the Gregorian calendar, where both reckonings apply.
TEST(Easter, AgreesWithTheEpactForEveryYearFrom1583To4099) {
  int differences = 0;
  for (int y = 1583; y <= 4099; ++y) {
    const year_month_day computed = easterSunday(year{y});
    const year_month_day expected = easterByEpact(y);
    // The counter rises only when the dates differ. The test keeps counting every difference but
    // prints only the first five.
    if (computed != expected && ++differences <= 5)
      ADD_FAILURE() << y << ": " << text(computed) << " != " << text(expected);
    // Independently of the comparison, a date that is not a Sunday stops the test at once.
    ASSERT_EQ(weekday{sys_days{computed}}, Sunday) << y;
  }
  EXPECT_EQ(differences, 0);
}

// The list holds March 22 and April 25, the earliest and latest dates Easter can take, beside
// ordinary years.
TEST(Easter, KnownDates) {
  const year_month_day known[] = {
      2024y / March / 31, 2025y / April / 20, 2026y / April / 5,  2027y / March / 28, 2038y / April / 25,
      1818y / March / 22, 2285y / March / 22, 1943y / April / 25, 2008y / March / 23, 2000y / April / 23};
  for (const year_month_day date : known) EXPECT_EQ(easterSunday(date.year()), date);
}

// --- The weekday rules -------------------------------------------------------------------

WeekdayRule weekdayRule(int ordinal, weekday day, month month) { return {ordinal, day, month}; }

// A rule names an ordinal 1..5 or kLast, a weekday and a month. A fifth occurrence that the month
// lacks gives no date: February 2021 starts on a Monday and has only four Saturdays.
TEST(WeekdayRules, KnownDates) {
  struct Case {
    WeekdayRule rule;
    std::chrono::year in;
    std::optional<year_month_day> date;
  };
  // kLast and an ordinal of 5 can land on the same day, as the two December 2025 Wednesday cases
  // show.
  constexpr int kLast = WeekdayRule::kLast;
  const Case cases[] = {
      {weekdayRule(2, Sunday, May), 2024y, 2024y / May / 12},  // Mother's Day in America
      {weekdayRule(4, Thursday, November), 2024y, 2024y / November / 28},
      {weekdayRule(kLast, Monday, May), 2024y, 2024y / May / 27},
      {weekdayRule(1, Monday, September), 2025y, 2025y / September / 1},  // the 1st is the Monday
      {weekdayRule(5, Saturday, February), 2020y, 2020y / February / 29},
      {weekdayRule(5, Saturday, February), 2021y, std::nullopt},
      {weekdayRule(kLast, Sunday, March), 2025y, 2025y / March / 30},
      {weekdayRule(kLast, Sunday, October), 2025y, 2025y / October / 26},
      {weekdayRule(kLast, Wednesday, December), 2025y, 2025y / December / 31},
      {weekdayRule(5, Wednesday, December), 2025y, 2025y / December / 31},
  };
  // The year is printed as a number so that a failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(holidayInYear(c.rule, c.in), c.date) << numberOf(c.in);
}

// The clock changes of Europe/Warsaw as tzdata gives them: a day of March and of October a year.
std::map<int, std::pair<year_month_day, year_month_day>> warsawClockChanges() {
  // Each year's March change goes in .first and its October change in .second. The map stays empty
  // when zdump can't be started, and the test then skips.
  std::map<int, std::pair<year_month_day, year_month_day>> changes;
  // pclose as the deleter closes the pipe on every return path.
  const std::unique_ptr<FILE, int (*)(FILE*)> zdump(
      popen("zdump -v -c 2000,2101 Europe/Warsaw 2>/dev/null", "r"), pclose);
  if (!zdump) return changes;
  char buffer[256];
  const std::map<std::string, month> months = {{"Mar", March}, {"Oct", October}};
  // "Europe/Warsaw  Sun Mar 26 01:00:00 2000 UT = Sun Mar 26 03:00:00 2000 CEST isdst=1 ..."
  while (std::fgets(buffer, sizeof buffer, zdump.get())) {
    std::istringstream line(buffer);
    std::string zone, weekdayText, monthText, time, utc;
    unsigned dayNumber = 0;
    int yearNumber = 0;
    // A line that doesn't parse as zone, weekday, month, day, time, year and the UT marker is
    // skipped. Keeping only lines whose UT time reads 01:00:00, as in the sample, keeps one line
    // per change.
    if (!(line >> zone >> weekdayText >> monthText >> dayNumber >> time >> yearNumber >> utc) ||
        time != "01:00:00") {
      continue;
    }
    const auto found = months.find(monthText);
    // Months other than March and October are ignored.
    if (found == months.end()) continue;
    const year_month_day date = year{yearNumber} / found->second / day{dayNumber};
    (found->second == March ? changes[yearNumber].first : changes[yearNumber].second) = date;
  }
  return changes;
}

TEST(WeekdayRules, TheLastSundaysAreWarsawsClockChanges2000To2100) {
  const auto changes = warsawClockChanges();
  if (changes.empty()) GTEST_SKIP() << "zdump or tzdata's Europe/Warsaw is missing";
  // The range 2000,2101 given to zdump spans the 101 years 2000 through 2100, so every year must
  // have been seen.
  ASSERT_EQ(changes.size(), 101u);
  const HolidayRule spring = weekdayRule(WeekdayRule::kLast, Sunday, March);
  const HolidayRule autumn = weekdayRule(WeekdayRule::kLast, Sunday, October);
  for (const auto& [y, dates] : changes) {
    EXPECT_EQ(holidayInYear(spring, year{y}), dates.first) << y;
    EXPECT_EQ(holidayInYear(autumn, year{y}), dates.second) << y;
  }
}

// --- Reading the lines -------------------------------------------------------------------

TEST(HolidayLines, RulesAndFaults) {
  struct Case {
    const char* line;
    std::optional<HolidayRule> rule;  // nothing: a fault or a line passed over
    std::optional<HolidayLineFault> fault;
    const char* description;
  };
  using enum HolidayLineFault;
  // The cases pin down the parsing rules. Leading blanks are dropped, the rule and description are
  // split by a space or tab, and trailing blanks stay in the description. Easter offsets run
  // ±1..366, and plain "Wielkanoc" is offset 0 while "+0" is out of range. Matching is
  // case-sensitive. Weekdays take "śr" or "sr", months take one or two digits, and ordinals are
  // 1..5 or "ost". Blank lines and lines starting with # give monostate.
  const Case cases[] = {
      {"Wielkanoc Wielkanoc", EasterRule{0}, {}, "Wielkanoc"},
      {"Wielkanoc+60\tBoże Ciało", EasterRule{60}, {}, "Boże Ciało"},
      {"  Wielkanoc-52   Tłusty Czwartek  ", EasterRule{-52}, {}, "Tłusty Czwartek  "},
      {"Wielkanoc+366 a", EasterRule{366}, {}, "a"},
      {"Wielkanoc-366 a", EasterRule{-366}, {}, "a"},
      {"Wielkanoc+367 a", {}, DaysOutOfRange, ""},
      {"Wielkanoc+0 a", {}, DaysOutOfRange, ""},
      {"Wielkanoc-99999999999 a", {}, DaysOutOfRange, ""},
      {"Wielkanoc+ a", {}, UnknownRule, ""},
      {"Wielkanoc*2 a", {}, UnknownRule, ""},
      {"wielkanoc a", {}, UnknownRule, ""},
      {"ost.nd.03 Zmiana czasu", weekdayRule(WeekdayRule::kLast, Sunday, March), {}, "Zmiana czasu"},
      {"2.nd.05 Dzień Matki w Ameryce", weekdayRule(2, Sunday, May), {}, "Dzień Matki w Ameryce"},
      {"1.śr.1 a", weekdayRule(1, Wednesday, January), {}, "a"},
      {"5.sr.12 a", weekdayRule(5, Wednesday, December), {}, "a"},
      {"3.pn.04 a", weekdayRule(3, Monday, April), {}, "a"},
      {"3.wt.04 a", weekdayRule(3, Tuesday, April), {}, "a"},
      {"3.cz.04 a", weekdayRule(3, Thursday, April), {}, "a"},
      {"3.pt.04 a", weekdayRule(3, Friday, April), {}, "a"},
      {"3.so.04 a", weekdayRule(3, Saturday, April), {}, "a"},
      {"6.nd.05 a", {}, NoSuchOrdinal, ""},
      {"0.nd.05 a", {}, NoSuchOrdinal, ""},
      {"last.nd.05 a", {}, NoSuchOrdinal, ""},
      {"2.ni.05 a", {}, NoSuchWeekday, ""},
      {"2.nd.13 a", {}, NoSuchMonth, ""},
      {"2.nd.00 a", {}, NoSuchMonth, ""},
      {"2.nd.005 a", {}, NoSuchMonth, ""},
      {"2.nd a", {}, UnknownRule, ""},
      {"2.nd.05.1 a", {}, UnknownRule, ""},
      {"26.05 Dzień Matki", {}, UnknownRule, ""},
      {"", {}, {}, ""},
      {"   \t", {}, {}, ""},
      {"# Wielkanoc", {}, {}, ""},
      {"  # comment", {}, {}, ""},
  };
  for (const Case& c : cases) {
    // Line number 7 is passed in and must come back unchanged on a parsed rule.
    const ParsedHolidayLine parsed = parseHolidayLine(c.line, 7);
    if (c.rule) {
      const auto* line = std::get_if<HolidayLine>(&parsed);
      ASSERT_NE(line, nullptr) << c.line;
      EXPECT_EQ(line->rule, *c.rule) << c.line;
      EXPECT_EQ(line->description, c.description) << c.line;
      EXPECT_EQ(line->lineNumber, 7);
    } else if (c.fault) {
      const auto* fault = std::get_if<HolidayFaultyLine>(&parsed);
      ASSERT_NE(fault, nullptr) << c.line;
      EXPECT_EQ(fault->fault, *c.fault) << c.line;
      // Every fault must have a message to show, built from the fault and the rule text that
      // caused it.
      EXPECT_FALSE(holidayFaultText(fault->fault, fault->ruleText).empty());
    } else {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(parsed)) << c.line;
    }
  }
}

TEST(HolidayLines, TheFileInWindows1250CrLfReadsAsInUtf8Lf) {
  const std::string utf8 = "# święta\nWielkanoc-46 Środa Popielcowa\n\n2.śr.05 Środa\nzły wiersz\n";
  std::string cp1250 = utf8ToCp1250(utf8);
  // Puts a CR before each LF. The next search starts two bytes on, past the inserted CR and its
  // LF, so no LF is found twice.
  for (std::size_t pos = cp1250.find('\n'); pos != std::string::npos; pos = cp1250.find('\n', pos + 2)) {
    cp1250.insert(pos, "\r");
  }
  for (const std::string& bytes : {utf8, cp1250}) {
    const HolidaysFile file = readHolidaysFile(bytes);
    ASSERT_EQ(file.rules.size(), 2u);
    EXPECT_EQ(file.rules[0].description, "Środa Popielcowa");
    EXPECT_EQ(file.rules[0].lineNumber, 2);
    EXPECT_EQ(file.rules[1].rule, HolidayRule(weekdayRule(2, Wednesday, May)));
    EXPECT_EQ(file.rules[1].description, "Środa");
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0].lineNumber, 5);
    // The fault keeps the first word of the bad line as its rule text.
    EXPECT_EQ(file.faults[0].ruleText, "zły");
  }
}

// --- The next occurrence -----------------------------------------------------------------

TEST(NextHoliday, FromTheShownDate) {
  struct Case {
    HolidayRule rule;
    year_month_day from, next;
  };
  // An Easter offset can land in another year. Easter 2024 (March 31) plus 366 days is April 1
  // 2025. Easter 2027 (March 28) minus 366 days is March 27 2026. So the search must look at
  // neighbouring years' Easters as well.
  const Case cases[] = {
      {EasterRule{0}, 2025y / April / 20, 2025y / April / 20},  // the day itself
      {EasterRule{0}, 2025y / April / 21, 2026y / April / 5},
      {EasterRule{-52}, 2007y / December / 20, 2008y / January / 31},  // Tłusty Czwartek in January
      {EasterRule{366}, 2025y / January / 1, 2025y / April / 1},       // from Easter 2024
      {EasterRule{-366}, 2025y / December / 1, 2026y / March / 27},    // from Easter 2027
      {weekdayRule(5, Saturday, February), 2020y / March / 1, 2048y / February / 29},
      {weekdayRule(WeekdayRule::kLast, Sunday, October), 2025y / October / 27, 2026y / October / 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextHoliday(c.rule, encodeDate(c.from)), encodeDate(c.next)) << text(c.from);
  }
  // From December 1 9999 there is no occurrence to return, and the result is empty.
  EXPECT_EQ(nextHoliday(EasterRule{366}, encodeDate(9999y / December / 1)), std::nullopt);
}

// Every day of 1900..2100: the next occurrence is on or after the day, and no day between
// holds the rule's date.
TEST(NextHoliday, IsTheFirstOnOrAfterEveryDay) {
  // A fifth Friday of February comes only in leap years whose February starts on a Friday, which
  // gives long gaps between occurrences.
  const HolidayRule rules[] = {EasterRule{-52}, EasterRule{60},
                               weekdayRule(WeekdayRule::kLast, Sunday, March),
                               weekdayRule(5, Friday, February)};
  for (const HolidayRule& rule : rules) {
    std::optional<DayNumber> next;
    // The sweep runs backwards, so next always holds the nearest rule date on or after the current
    // day.
    for (DayNumber day = encodeDate(2100y / December / 31); day >= encodeDate(1900y / January / 1); --day) {
      const int y = numberOf(decodeDate(day).year());
      const auto thisYear = holidayInYear(rule, year{y});
      if (thisYear && encodeDate(*thisYear) == day) next = day;
      if (!next) continue;  // the last days of the sweep, before the first date met going back
      ASSERT_EQ(nextHoliday(rule, day), next) << text(decodeDate(day));
    }
  }
}

// --- In the day sheet ---------------------------------------------------------------------

const std::string kHolidays =
    "Wielkanoc-52 Tłusty Czwartek\r\nWielkanoc Wielkanoc\r\nWielkanoc+1 Poniedziałek Wielkanocny !!!\r\n";

// Each row is formatted as caption, weekday, date and description, the same form as the expected
// strings below.
std::vector<std::string> captionsAndTexts(const DaySheet& sheet) {
  std::vector<std::string> rows;
  for (const OccasionRow& row : sheet.occasions.rows()) {
    rows.push_back(row.caption() + " " + row.weekdayText() + " " + row.dateText() + " " + row.description);
  }
  return rows;
}

TEST(HolidaysInTheSheet, RowsAtTheEdgesOfTheList) {
  struct Case {
    const char* what;
    year_month_day shown;
    std::string occasions;
    std::vector<std::string> rows;
  };
  // The first line of the occasions text sets how many days ahead to list. A holiday exactly that
  // many days away is listed (10 days), and one a day further is not (09). On the same day, rows
  // from the occasions file come before holiday rows.
  const Case cases[] = {
      {"on the shown date",
       2025y / April / 20,
       "01\r\n",
       {"00 dni niedziela 20 kwietnia Wielkanoc",
        "01 dni poniedziałek 21 kwietnia Poniedziałek Wielkanocny !!!"}},
      {"on the list's last day", 2025y / April / 10, "10\r\n", {"10 dni niedziela 20 kwietnia Wielkanoc"}},
      {"a day beyond the list", 2025y / April / 10, "09\r\n", {}},
      {"across the year end, in January",
       2007y / December / 20,
       "60\r\n",
       {"42 dni czwartek 31 stycznia Tłusty Czwartek"}},
      {"the same day as a birthday: the occasion first",
       2025y / April / 19,
       "02\r\n1990.04.21 Urodziny\r\n0000.04.20 Ala\r\n",
       {"01 dni niedziela 20 kwietnia Ala", "01 dni niedziela 20 kwietnia Wielkanoc",
        "02 dni poniedziałek 21 kwietnia 1990 Urodziny (35 rocznica)",
        "02 dni poniedziałek 21 kwietnia Poniedziałek Wielkanocny !!!"}},
  };
  for (const Case& c : cases) {
    const DaySheet sheet =
        buildDaySheet(encodeDate(c.shown), sourcesOf(c.occasions, "", kHolidays), RunMode::Normal);
    EXPECT_EQ(captionsAndTexts(sheet), c.rows) << c.what;
  }
}

TEST(HolidaysInTheSheet, RowsKnowTheirFileAndLineAndUrgency) {
  // Easter Monday is the third line of kHolidays. Its description ends in !!!, and it comes out
  // urgent and not an anniversary.
  const DaySheet sheet =
      buildDaySheet(encodeDate(2025y / April / 21), sourcesOf("05\r\n", "", kHolidays), RunMode::Normal);
  ASSERT_EQ(sheet.occasions.size(), 1u);
  EXPECT_EQ(sheet.occasions.rows()[0].file, RowFile::Holidays);
  EXPECT_EQ(sheet.occasions.rows()[0].lineNumber, 3);
  EXPECT_TRUE(sheet.occasions.rows()[0].urgent);
  EXPECT_FALSE(sheet.occasions.rows()[0].anniversary);
}

TEST(HolidaysInTheSheet, FeastsJoinTheNamesOnTheirDay) {
  struct Case {
    const char* what;
    std::string names;
    year_month_day shown;
    std::optional<std::string> label;  // nothing: the label is not written
  };
  // The names on a day are joined with CR and the feast is added last. A trailing comma in the
  // names record leaves a final CR even when no feast follows. With neither names nor a feast,
  // Label2 is never written.
  const Case cases[] = {
      {"names with a trailing comma", "4 20 Agnieszki,Teodora,\r\n", 2025y / April / 20,
       "Agnieszki\rTeodora\rWielkanoc"},
      {"names without one", "4 20 Agnieszki\r\n", 2025y / April / 20, "Agnieszki\rWielkanoc"},
      {"no names record", "", 2025y / April / 20, "Wielkanoc"},
      {"its Monday, no names", "", 2025y / April / 21, "Poniedziałek Wielkanocny !!!"},
      {"no feast that day", "4 22 Łukasza,\r\n", 2025y / April / 22, "Łukasza\r"},
      {"neither", "", 2025y / April / 22, std::nullopt},
  };
  for (const Case& c : cases) {
    SheetRecord record(c.shown);
    SheetState state;
    wyswietlanie(encodeDate(c.shown), sourcesOf("-1\r\n", c.names, kHolidays), RunMode::Normal, state,
                 record);
    EXPECT_EQ(record.label(SheetLabel::Label2), c.label) << c.what;
  }
}

TEST(HolidaysInTheSheet, TheOrderOfTheViewsCallsStaysWithAFeast) {
  SheetRecord record(2025y / April / 20);
  SheetState state;
  wyswietlanie(encodeDate(2025y / April / 20), sourcesOf("30\r\n", "", kHolidays), RunMode::Normal, state,
               record);
  using enum SheetLabel;
  // The order in which the labels are written stays fixed when a feast is present.
  EXPECT_EQ(record.labelOrder, (std::vector<SheetLabel>{Label1, Label2, label7, Label8, Label10, Label12,
                                                        Label11, Label6, Label5, Label9, Label3, Label4}));
}

TEST(HolidaysInTheSheet, SilentModeCountsTheirRowsAsDue) {
  const DayNumber shown = encodeDate(2025y / April / 19);
  // In silent mode a holiday inside the window counts as due. Without holidays, the same occasions
  // end as SilentNothingDue.
  EXPECT_TRUE(buildDaySheet(shown, sourcesOf("01\r\n", "", kHolidays), RunMode::Silent).complete());
  EXPECT_EQ(buildDaySheet(shown, sourcesOf("01\r\n", "", ""), RunMode::Silent).end,
            RefreshEnd::SilentNothingDue);
}

TEST(HolidaysInTheSheet, ABadLineIsPassedOverAndNamed) {
  const DaySheet sheet = buildDaySheet(
      encodeDate(2025y / April / 19),
      sourcesOf("30\r\n0000.04.25 Ala\r\n", "", "zły\r\n" + kHolidays + "9.nd.01 x\r\n"), RunMode::Normal);
  EXPECT_EQ(sheet.occasions.size(), 3u);  // Easter, its Monday, Ala
  EXPECT_EQ(sheet.unreadableHolidayLines, (std::vector<int>{1, 5}));
}

TEST(HolidaysInTheSheet, AConversionErrorOfTheOccasionsFileStopsBeforeThem) {
  const DaySheet sheet =
      buildDaySheet(encodeDate(2025y / April / 19),
                    sourcesOf("30\r\n0000.04.25 Ala\r\n0000.0x.01 zły\r\n", "", kHolidays), RunMode::Normal);
  // The malformed month in the occasions file ends the sheet at the conversion error. Only the row
  // read before it remains, and no holiday rows are added.
  EXPECT_EQ(sheet.end, RefreshEnd::AtConversionError);
  ASSERT_EQ(sheet.occasions.size(), 1u);
  EXPECT_EQ(sheet.occasions.rows()[0].description, "Ala");
}

TEST(HolidaysInTheSheet, NoHolidaysFileShowsNothing) {
  const std::string folder = "/nonexistent-folder-of-zdarki";
  // The sources are built here from three callables. The holidays one reads a path that doesn't
  // exist, and the sheet must treat that as having no holidays, with no unreadable lines.
  const DaySheet sheet =
      buildDaySheet(encodeDate(2025y / April / 20),
                    {[] { return TextLineReader(std::string("30\r\n")); }, [] { return FileBytes(); },
                     [folder] { return readFile(folder + "/swieta.txt"); }},
                    RunMode::Normal);
  EXPECT_TRUE(sheet.occasions.empty());
  EXPECT_TRUE(sheet.feasts.empty());
  EXPECT_TRUE(sheet.unreadableHolidayLines.empty());
}

// The bundled file: every line read, and the feasts on their days of 2025.
TEST(HolidaysInTheSheet, TheBundledFile) {
  // The bundled file must parse without a single fault. Each expected feast must be among the
  // descriptions feastsOn gives for its 2025 date.
  const HolidaysFile file = readHolidaysFile(readFileBytes(ZDARKI_SOURCE_DIR "/data/swieta.txt"));
  EXPECT_TRUE(file.faults.empty());
  const std::map<std::string, year_month_day> expected = {
      {"Tłusty Czwartek", 2025y / February / 27},
      {"Środa Popielcowa", 2025y / March / 5},
      {"Wielki Piątek", 2025y / April / 18},
      {"Wielkanoc", 2025y / April / 20},
      {"Poniedziałek Wielkanocny", 2025y / April / 21},
      {"Zielone Świątki", 2025y / June / 8},
      {"Boże Ciało", 2025y / June / 19},
      {"Zmiana czasu na letni", 2025y / March / 30},
      {"Zmiana czasu na zimowy", 2025y / October / 26},
  };
  for (const auto& [description, date] : expected) {
    const std::vector<std::string> feasts = feastsOn(file, encodeDate(date));
    EXPECT_NE(std::find(feasts.begin(), feasts.end(), description), feasts.end()) << description;
  }
}

}  // namespace
}  // namespace zdarki
