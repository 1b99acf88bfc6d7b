/*
 * Works out what the day sheet says of one date. Two constant tables place a month and day in a
 * zodiac sign and a season: entryHolding returns the first entry whose DayRange holds the day.
 * dayFactsOf decodes the day number, takes sign and season, counts day, week and quarter from 1
 * January, and fills the texts from the lookups of tables.h and the formatting helpers here (years
 * of at least four digits, ISO dates, calendar headings). The second calendar's date always comes
 * from secondCalendarDate.
 */
#include "day_facts.h"

#include <array>
#include <cstdio>

#include "tables.h"

namespace zdarki {
namespace {

using namespace std::chrono;

// Capricorn's range starts after it ends (21 December, 19 January), so holds takes its wrapping
// branch; the other signs' ranges do not wrap.
constexpr std::array<ZodiacSign, 12> kSigns = {{
    {1, "Koziorożec", "21 grudzień - 19 styczeń", {December / 21, January / 19}},
    {2, "Wodnik", "20 styczeń - 18 luty", {January / 20, February / 18}},
    {3, "Ryby", "19 luty - 19 marzec", {February / 19, March / 19}},
    {4, "Baran", "20 marzec - 18 kwiecień", {March / 20, April / 18}},
    {5, "Byk", "19 kwiecień - 19 maj", {April / 19, May / 19}},
    {6, "Bliźnięta", "20 maj - 20 czerwiec", {May / 20, June / 20}},
    {7, "Rak", "21 czerwiec - 21 lipiec", {June / 21, July / 21}},
    {8, "Lew", "22 lipiec - 21 sierpień", {July / 22, August / 21}},
    {9, "Panna", "22 sierpień - 21 wrzesień", {August / 22, September / 21}},
    {10, "Waga", "22 wrzesień - 22 październik", {September / 22, October / 22}},
    {11, "Skorpion", "23 październik - 21 listopad", {October / 23, November / 21}},
    {12, "Strzelec", "22 listopad - 20 grudzień", {November / 22, December / 20}},
}};

// Only winter wraps over the new year: 5 January fails every other range and lands in "Zima".
constexpr std::array<Season, 4> kSeasons = {{
    {"Wiosna", "21 marzec - 20 czerwiec", {March / 21, June / 20}},
    {"Lato", "21 czerwiec - 21 wrzesień", {June / 21, September / 21}},
    {"Jesień", "22 wrzesień - 20 grudzień", {September / 22, December / 20}},
    {"Zima", "21 grudzień - 20 marzec", {December / 21, March / 20}},
}};

// Searches in table order and returns the first match; a day held by two ranges would take the
// earlier entry.
template <typename Entry>
const Entry& entryHolding(std::span<const Entry> entries, month_day day) {
  for (const Entry& entry : entries) {
    if (entry.days.holds(day)) return entry;
  }
  return entries.front();  // unreachable for a real date: the ranges cover the whole year
}

}  // namespace

std::span<const ZodiacSign> zodiacSigns() { return kSigns; }
std::span<const Season> seasons() { return kSeasons; }

const ZodiacSign& zodiacSignOf(month_day day) { return entryHolding(zodiacSigns(), day); }
const Season& seasonOf(month_day day) { return entryHolding(seasons(), day); }

std::string calendarHeading(year_month month) {
  return monthNominative(month.month()) + " " + fourDigitYear(static_cast<int>(month.year()));
}

year_month_day secondCalendarDate(year_month_day shown) {
  // Adding a month to the year_month carries into the year: 20 December 2024 gives 1 January 2025.
  // Day 1 exists in every month.
  return (shown.year() / shown.month() + months{1}) / 1;
}

std::string fourDigitYear(int year) {
  char text[16];
  // %04d pads to four characters: 987 becomes "0987", while 12345 keeps all five digits.
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

std::string isoDate(year_month_day date) {
  std::string text = fourDigitYear(numberOf(date.year()));
  // Writes exactly two digits, which month (1..12) and day (1..31) always fit: 2024-12-20 gives
  // "2024" then "-12" then "-20".
  const auto twoDigits = [&text](int value) {
    text += '-';
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
  };
  twoDigits(numberOf(date.month()));
  twoDigits(numberOf(date.day()));
  return text;
}

DayFacts dayFactsOf(DayNumber shown) {
  const year_month_day ymd = decodeDate(shown);
  const month_day dayOfTheYear = ymd.month() / ymd.day();
  const ZodiacSign& sign = zodiacSignOf(dayOfTheYear);
  const Season& season = seasonOf(dayOfTheYear);
  DayFacts facts;
  facts.date = ymd;
  // encodeDate throws ConversionError when the shown year lies outside 1..9999.
  facts.yearStart = encodeDate(ymd.year() / January / 1);
  // Counts 1 January as day 1: for 1 February the difference is 31, so the day of the year is 32.
  facts.dayOfYear = shown - facts.yearStart + 1;
  // Integer division: day 6 gives week 1, day 7 gives week 2, and 31 December of a leap year (day
  // 366) gives week 53.
  facts.week = facts.dayOfYear / 7 + 1;
  facts.quarter = quarterDigit(ymd.month()).front() - '0';  // the table is the one rule of the quarter
  facts.signNumber = sign.number;
  facts.glyph = zodiacGlyph(sign.number);
  // The symbol is chosen by the glyph's first byte alone.
  facts.signSymbol = zodiacSymbolUtf8(facts.glyph.front());
  facts.signRange = sign.range;
  facts.signName = sign.name;
  facts.seasonName = season.name;
  facts.seasonRange = season.range;
  facts.weekday = weekdayName(weekdayOf(shown));
  facts.dateInWords = std::to_string(numberOf(ymd.day())) + " " + monthGenitive(ymd.month()) + " " +
                      fourDigitYear(numberOf(ymd.year()));
  // The CR splits this label into two lines: the quarter, then the week and the day of the year.
  facts.quarterWeekDay = quarterDigit(ymd.month()) + " kwartał" + "\r" + std::to_string(facts.week) +
                         " tydzień, " + std::to_string(facts.dayOfYear) + " dzień roku";
  const year_month_day second = secondCalendarDate(ymd);
  facts.calendars = {CalendarPage{ymd, calendarHeading(ymd.year() / ymd.month())},
                     CalendarPage{second, calendarHeading(second.year() / second.month())}};
  return facts;
}

}  // namespace zdarki
