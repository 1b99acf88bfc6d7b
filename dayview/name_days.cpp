/*
 * Finds the days on which a typed name has its name day. nameDaysOf reads every remaining record,
 * keeps those whose month and day form a date and whose names hold one of the name's genitive
 * candidates, and has nameDayOf turn each into a NameDay measured from `from`. nextOccurrence
 * finds the record's next date, which gives the weekday and the days left. A stable sort by days
 * left then puts the nearest day first.
 */
#include "name_days.h"

#include <algorithm>

#include "name_forms.h"
#include "names.h"
#include "search.h"
#include "tables.h"

namespace zdarki {
namespace {

using namespace std::chrono;

bool isDayOfTheYear(const NamesRecord& record) {
  // The check runs in a leap year, so 29 February counts as a day of the year and 30 February does
  // not. A record whose month or day text was no whole number has no value and is left out too.
  return record.month && record.day && isValidDate(kLeapYear / asMonth(*record.month) / asDay(*record.day));
}

// Only called for records that passed isDayOfTheYear, so both optionals hold values here.
NameDay nameDayOf(const NamesRecord& record, DayNumber from) {
  NameDay found;
  found.date = asMonth(*record.month) / asDay(*record.day);
  found.dateText =
      std::to_string(static_cast<unsigned>(found.date.day())) + " " + monthGenitive(found.date.month());
  const DayNumber next = nextOccurrence(found.date, from);
  found.weekday = weekdayName(weekdayOf(next));
  // This is 0 when the day is `from` itself. From 1 March 2023, 29 February skips 2023 and gives
  // 29 February 2024: 365 days left.
  found.daysLeft = next - from;
  found.names = namesDisplayText(record.names);
  return found;
}

}  // namespace

DayNumber nextOccurrence(month_day day, DayNumber from) {
  const year fromYear = decodeDate(from).year();
  // 29 February comes back within eight years (1896 to 1904 has the longest gap).
  for (year candidate = fromYear; candidate <= fromYear + years{8}; ++candidate) {
    if (!isValidDate(candidate / day)) continue;
    const DayNumber date = encodeDate(candidate / day);
    // A date earlier in the starting year than `from` is passed over, and the next year is tried.
    if (date >= from) return date;
  }
  return from;  // unreachable for a day of the year
}

std::vector<NameDay> nameDaysOf(NamesReader namesFile, std::string_view name, DayNumber from) {
  const std::vector<std::string> candidates = genitiveCandidates(name);
  std::vector<NameDay> days;
  while (!namesFile.atEnd()) {
    const NamesRecord record = namesFile.next();
    if (isDayOfTheYear(record) && namesTextHasAnyForm(record.names, candidates))
      days.push_back(nameDayOf(record, from));
  }
  // Stable, so records with equal days left keep their file order.
  std::stable_sort(days.begin(), days.end(),
                   [](const NameDay& a, const NameDay& b) { return a.daysLeft < b.daysLeft; });
  return days;
}

}  // namespace zdarki
