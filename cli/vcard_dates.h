#pragma once
// The dates of vCard birthdays and anniversaries as the occasions file takes them: with a
// year, or without one ("--0417", and the years address books write for none).
#include <optional>
#include <string>
#include <string_view>

namespace zdarki {

struct OccasionDate {
  int year = 0;  // 0: written without a year
  int month = 0, day = 0;
};

// A date read, or why it is none.
struct DateReading {
  std::optional<OccasionDate> date;
  std::string fault;
};

// "1985-04-17", "19850417", "--04-17", "--0417", each maybe followed by a time.
DateReading dateOf(std::string_view written);

// Whether the year stands for "no year": 1604, or the year X-APPLE-OMIT-YEAR names.
bool isYearOfNoYear(int year, const std::optional<std::string>& omittedYear);

}  // namespace zdarki
