#pragma once
// Dates are whole numbers of days since 30 December 1899 (day 0), the count the state
// file stores. Arithmetic goes through std::chrono's civil calendar.
#include <chrono>
#include <cstdint>

namespace zdarki {

using DayNumber = std::int32_t;

constexpr std::chrono::sys_days kDayZero =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30};

constexpr std::chrono::sys_days toSysDays(DayNumber day) { return kDayZero + std::chrono::days{day}; }

constexpr DayNumber toDayNumber(std::chrono::sys_days day) {
  return static_cast<DayNumber>((day - kDayZero).count());
}

std::chrono::year_month_day decodeDate(DayNumber day);

// Numbers read from a file, typed or held as int, as calendar values. std::chrono's own
// constructors keep only a byte (a short for the year), so month{257} would read as January;
// here a number outside the type's range gives a value whose ok() is false.
constexpr std::chrono::year asYear(int year) {
  return std::chrono::year{year >= -32767 && year <= 32767 ? year : -32768};
}
constexpr std::chrono::month asMonth(int month) {
  return std::chrono::month{month >= 1 && month <= 12 ? static_cast<unsigned>(month) : 0U};
}
constexpr std::chrono::day asDay(int day) {
  return std::chrono::day{day >= 1 && day <= 31 ? static_cast<unsigned>(day) : 0U};
}

// The other way: a calendar value as the number a setter, a file or a text takes.
constexpr int numberOf(std::chrono::year year) { return static_cast<int>(year); }
constexpr int numberOf(std::chrono::month month) { return static_cast<int>(static_cast<unsigned>(month)); }
constexpr int numberOf(std::chrono::day day) { return static_cast<int>(static_cast<unsigned>(day)); }

// The day number of a valid Gregorian date of the years 1..9999; throws
// ConversionError("Invalid argument to date encode") for one that does not exist.
DayNumber encodeDate(std::chrono::year_month_day date);

// A year that holds every day of the calendar, 29 February too: the year for a month and
// day that come without one.
constexpr std::chrono::year kLeapYear{2000};

bool isValidDate(std::chrono::year_month_day date);
int daysInMonth(std::chrono::year_month month);

// Day 0 (30 December 1899) was a Saturday.
std::chrono::weekday weekdayOf(DayNumber day);

// The day's column in a month calendar whose weeks start on Monday: 0 = Monday .. 6 = Sunday.
int mondayFirstColumn(DayNumber day);

}  // namespace zdarki
