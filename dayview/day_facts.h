#pragma once
// What the day sheet tells of the shown date alone: zodiac sign, season, weekday, the
// date in words, quarter, week and day of the year, and the two month calendars.
#include <string>

#include "date.h"
#include "view.h"

namespace zdarki {

struct ZodiacSign {
  int number;         // 1 (Capricorn) .. 12 (Sagittarius), the glyph's position
  const char* name;   // UTF-8
  const char* range;  // UTF-8
};

struct Season {
  const char* name;   // UTF-8
  const char* range;  // UTF-8
};

// Every date of the year is in exactly one sign and one season, both ends of a range
// included; 29 February is in "Ryby" and "Zima".
const ZodiacSign& zodiacSignOf(int month, int day);
const Season& seasonOf(int month, int day);

struct DayFacts {
  int dayOfYear = 0;  // 1..366
  int week = 0;       // the day of the year / 7 + 1: the 7th of January starts week 2
  std::string glyph, signRange, signName, seasonName, seasonRange;  // Windows-1250
  std::string weekday, dateInWords, quarterWeekDay;                 // Windows-1250
};

DayFacts dayFactsOf(DayNumber shown);

// Writes the facts of the shown date in the day sheet's order, sets yearStart, and moves
// the two calendars to the shown date and the first of the following month.
void showDayFacts(DayNumber shown, DayNumber& yearStart, DaySheetView& view);

// A year as the day sheet writes it: at least four digits.
std::string fourDigitYear(int year);

}  // namespace zdarki
