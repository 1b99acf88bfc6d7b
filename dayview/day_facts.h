#pragma once
// What the day sheet tells of the shown date alone: zodiac sign, season, weekday, the
// date in words, quarter, week and day of the year, and the two month calendars.
#include <array>
#include <chrono>
#include <span>
#include <string>

#include "date.h"

namespace zdarki {

// Days of the year from `first` to `last`, both included; a range whose first day comes
// after its last one runs over the new year.
struct DayRange {
  std::chrono::month_day first, last;

  constexpr bool holds(std::chrono::month_day day) const {
    return first <= last ? day >= first && day <= last : day >= first || day <= last;
  }
};

struct ZodiacSign {
  int number;         // 1 (Capricorn) .. 12 (Sagittarius), the glyph's position
  const char* name;   // UTF-8
  const char* range;  // UTF-8, as shown
  DayRange days;
};

struct Season {
  const char* name;   // UTF-8
  const char* range;  // UTF-8, as shown
  DayRange days;
};

// The twelve signs from Capricorn and the four seasons from spring. Every date of the year
// is in exactly one sign and one season; 29 February is in "Ryby" and "Zima".
std::span<const ZodiacSign> zodiacSigns();
std::span<const Season> seasons();
const ZodiacSign& zodiacSignOf(std::chrono::month_day day);
const Season& seasonOf(std::chrono::month_day day);

// The two month calendars of the sheet, by the names the window gives them.
enum class SheetCalendar { Calendar1, Calendar2 };

// What a month calendar of the sheet shows once a refresh has moved it: the date it holds
// and its heading.
struct CalendarPage {
  std::chrono::year_month_day date;
  std::string heading;  // UTF-8, "grudzień 2024"
};

struct DayFacts {
  std::chrono::year_month_day date;
  DayNumber yearStart = 0;  // 1 January of the shown year
  int dayOfYear = 0;        // 1..366
  int week = 0;             // the day of the year / 7 + 1: the 7th of January starts week 2
  int quarter = 0;          // 1..4
  int signNumber = 0;       // 1..12, as in zodiacSigns()
  std::string signSymbol;   // UTF-8: the Unicode symbol the window draws for the glyph
  std::string glyph, signRange, signName, seasonName, seasonRange;  // UTF-8
  std::string weekday, dateInWords, quarterWeekDay;                 // UTF-8
  // Calendar1 holds the shown date, Calendar2 the first of the month after it.
  std::array<CalendarPage, 2> calendars;
};

DayFacts dayFactsOf(DayNumber shown);

// The date the second calendar holds after a refresh: the first of the month after the
// shown date (the first calendar holds the shown date itself).
std::chrono::year_month_day secondCalendarDate(std::chrono::year_month_day shown);

// A calendar's heading: the month in the nominative and the year, "grudzień 2024".
std::string calendarHeading(std::chrono::year_month month);

// A year as the day sheet writes it: at least four digits.
std::string fourDigitYear(int year);

// The ISO form of a date, "2024-12-20", as zdarki-sheet writes it for scripts.
std::string isoDate(std::chrono::year_month_day date);

}  // namespace zdarki
