#include "day_facts.h"

#include <array>
#include <cstdio>

#include "tables.h"

namespace zdarki {
namespace {

constexpr std::array<ZodiacSign, 12> kSigns = {{
    {1, "Koziorożec", "21 grudzień - 19 styczeń", {12, 21, 1, 19}},
    {2, "Wodnik", "20 styczeń - 18 luty", {1, 20, 2, 18}},
    {3, "Ryby", "19 luty - 19 marzec", {2, 19, 3, 19}},
    {4, "Baran", "20 marzec - 18 kwiecień", {3, 20, 4, 18}},
    {5, "Byk", "19 kwiecień - 19 maj", {4, 19, 5, 19}},
    {6, "Bliźnięta", "20 maj - 20 czerwiec", {5, 20, 6, 20}},
    {7, "Rak", "21 czerwiec - 21 lipiec", {6, 21, 7, 21}},
    {8, "Lew", "22 lipiec - 21 sierpień", {7, 22, 8, 21}},
    {9, "Panna", "22 sierpień - 21 wrzesień", {8, 22, 9, 21}},
    {10, "Waga", "22 wrzesień - 22 październik", {9, 22, 10, 22}},
    {11, "Skorpion", "23 październik - 21 listopad", {10, 23, 11, 21}},
    {12, "Strzelec", "22 listopad - 20 grudzień", {11, 22, 12, 20}},
}};

constexpr std::array<Season, 4> kSeasons = {{
    {"Wiosna", "21 marzec - 20 czerwiec", {3, 21, 6, 20}},
    {"Lato", "21 czerwiec - 21 wrzesień", {6, 21, 9, 21}},
    {"Jesień", "22 wrzesień - 20 grudzień", {9, 22, 12, 20}},
    {"Zima", "21 grudzień - 20 marzec", {12, 21, 3, 20}},
}};

template <typename Entry>
const Entry& entryHolding(std::span<const Entry> entries, int month, int day) {
  for (const Entry& entry : entries) {
    if (entry.days.holds(month, day)) return entry;
  }
  return entries.front();  // unreachable for a real date: the ranges cover the whole year
}

}  // namespace

std::span<const ZodiacSign> zodiacSigns() { return kSigns; }
std::span<const Season> seasons() { return kSeasons; }

const ZodiacSign& zodiacSignOf(int month, int day) { return entryHolding(zodiacSigns(), month, day); }
const Season& seasonOf(int month, int day) { return entryHolding(seasons(), month, day); }

std::string calendarHeading(int month, int year) { return monthNominative(month) + " " + fourDigitYear(year); }

CivilDate secondCalendarDate(const CivilDate& shown) {
  return shown.month == 12 ? CivilDate{shown.year + 1, 1, 1} : CivilDate{shown.year, shown.month + 1, 1};
}

std::string fourDigitYear(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

DayFacts dayFactsOf(DayNumber shown) {
  const CivilDate date = decodeDate(shown);
  const ZodiacSign& sign = zodiacSignOf(date.month, date.day);
  const Season& season = seasonOf(date.month, date.day);
  DayFacts facts;
  facts.date = date;
  facts.yearStart = encodeDate(date.year, 1, 1);
  facts.dayOfYear = shown - facts.yearStart + 1;
  facts.week = facts.dayOfYear / 7 + 1;
  facts.quarter = quarterDigit(date.month).front() - '0';  // the table is the one rule of the quarter
  facts.signNumber = sign.number;
  facts.glyph = zodiacGlyph(sign.number);
  facts.signSymbol = zodiacSymbolUtf8(facts.glyph.front());
  facts.signRange = sign.range;
  facts.signName = sign.name;
  facts.seasonName = season.name;
  facts.seasonRange = season.range;
  facts.weekday = weekdayName(dayOfWeek(shown));
  facts.dateInWords =
      std::to_string(date.day) + " " + monthGenitive(date.month) + " " + fourDigitYear(date.year);
  facts.quarterWeekDay = quarterDigit(date.month) + " kwartał" + "\r" +
                         std::to_string(facts.week) + " tydzień, " +
                         std::to_string(facts.dayOfYear) + " dzień roku";
  return facts;
}

}  // namespace zdarki
