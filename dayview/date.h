#pragma once
// Dates are whole numbers of days since 30 December 1899 (day 0), the count the state
// file stores. Arithmetic goes through std::chrono's civil calendar.
#include <chrono>
#include <cstdint>

namespace zdarki {

using DayNumber = std::int32_t;

struct CivilDate {
  int year = 0;   // 1..9999 for the dates the program forms
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

constexpr std::chrono::sys_days kDayZero = std::chrono::sys_days{
    std::chrono::year{1899} / std::chrono::December / 30};

constexpr std::chrono::sys_days toSysDays(DayNumber day) {
  return kDayZero + std::chrono::days{day};
}

constexpr DayNumber toDayNumber(std::chrono::sys_days day) {
  return static_cast<DayNumber>((day - kDayZero).count());
}

CivilDate decodeDate(DayNumber day);

// The day number of a valid Gregorian date; throws
// ConversionError("Invalid argument to date encode") for one that does not exist.
DayNumber encodeDate(int year, int month, int day);

// A year that holds every day of the calendar, 29 February too: the year for a month and
// day that come without one.
constexpr int kLeapYear = 2000;

bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);  // month 1..12

// 1 = Sunday .. 7 = Saturday; day 0 (30 December 1899) was a Saturday.
int dayOfWeek(DayNumber day);

// The day's column in a month calendar whose weeks start on Monday: 0 = Monday .. 6 = Sunday.
int mondayFirstColumn(DayNumber day);

}  // namespace zdarki
