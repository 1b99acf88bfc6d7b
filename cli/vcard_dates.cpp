#include "vcard_dates.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "dayview/date.h"

namespace zdarki {
namespace {

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int number(std::string_view digits) { return std::stoi(std::string(digits)); }

constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

// Why a year, month and day of the right digits form no day of the calendar.
std::string whyNoDay(const OccasionDate& date) {
  if (date.month < 1 || date.month > 12) return "there is no month " + std::to_string(date.month);
  if (date.day < 1) return "there is no day 0";
  const std::string month = kMonthNames.at(static_cast<std::size_t>(date.month - 1));
  if (date.month == 2 && date.day == 29) return std::to_string(date.year) + " has no 29 February";
  return month + " has no day " + std::to_string(date.day);
}

// Apple's address book writes a date without a year as one in the year that
// X-APPLE-OMIT-YEAR names; 1604 is the year it (and tools that copy it) write for "no year",
// also when the parameter was lost on the way: nobody in an address book was born then.
constexpr int kAppleYearOfNoYear = 1604;

}  // namespace

DateReading dateOf(std::string_view written) {
  std::string_view text = written.substr(0, written.find('T'));
  const bool withoutYear = text.substr(0, 2) == "--";
  if (withoutYear) text.remove_prefix(2);
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char ch) { return ch != '-'; });
  if (digits.size() != (withoutYear ? 4U : 8U) || !allDigits(digits)) {
    return {std::nullopt, "'" + std::string(written) + "' is no date with a month and a day"};
  }
  OccasionDate date;
  std::string_view monthAndDay = digits;
  if (!withoutYear) {
    date.year = number(monthAndDay.substr(0, 4));
    monthAndDay.remove_prefix(4);
  }
  date.month = number(monthAndDay.substr(0, 2));
  date.day = number(monthAndDay.substr(2, 2));
  if (!isValidDate((date.year == 0 ? kLeapYear : asYear(date.year)) / asMonth(date.month) /
                   asDay(date.day))) {
    return {std::nullopt, "'" + std::string(written) + "': " + whyNoDay(date)};
  }
  return {date, ""};
}

bool isYearOfNoYear(int year, const std::optional<std::string>& omittedYear) {
  return year == kAppleYearOfNoYear || (omittedYear && *omittedYear == std::to_string(year));
}

}  // namespace zdarki
