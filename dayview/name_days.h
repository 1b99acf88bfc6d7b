#pragma once
// Every day on which a name has its name day: the names file
// read by the same rules as the window's search, the name matched forgivingly
// (name_forms.h), no limit on the number of days, the nearest day first.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "date.h"
#include "names.h"

namespace zdarki {

struct NameDay {
  std::chrono::month_day date;  // of the record
  std::string dateText;         // "26 lipca"
  std::string weekday;          // of the next occurrence
  int daysLeft = 0;             // from the given date to the next occurrence
  std::string names;            // the names label text of the record (CR = new line)
};

// The next day on or after `from` that is `day`; 29 February waits for a leap year.
DayNumber nextOccurrence(std::chrono::month_day day, DayNumber from);

// The records of the names file (read from where the reader stands) that hold the name, in
// order of their next occurrence (file order among equals). Records whose month and day
// form no date are left out.
std::vector<NameDay> nameDaysOf(NamesReader namesFile, std::string_view name, DayNumber from);

}  // namespace zdarki
