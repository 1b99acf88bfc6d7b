#include "name_days.h"

#include <algorithm>

#include "name_forms.h"
#include "names.h"
#include "search.h"
#include "tables.h"

namespace zdarki {
namespace {

bool isDayOfTheYear(const NamesRecord& record) {
  return record.month && record.day && isValidDate(kLeapYear, *record.month, *record.day);
}

NameDay nameDayOf(const NamesRecord& record, DayNumber from) {
  NameDay found;
  found.month = *record.month;
  found.day = *record.day;
  found.dateText = std::to_string(found.day) + " " + monthGenitive(found.month);
  const DayNumber next = nextOccurrence(found.month, found.day, from);
  found.weekday = weekdayName(dayOfWeek(next));
  found.daysLeft = next - from;
  found.names = namesDisplayText(record.names);
  return found;
}

}  // namespace

DayNumber nextOccurrence(int month, int day, DayNumber from) {
  const int fromYear = decodeDate(from).year;
  // 29 February comes back within eight years (1896 to 1904 has the longest gap).
  for (int year = fromYear; year <= fromYear + 8; ++year) {
    if (!isValidDate(year, month, day)) continue;
    const DayNumber date = encodeDate(year, month, day);
    if (date >= from) return date;
  }
  return from;  // unreachable for a day of the year
}

std::vector<NameDay> nameDaysOf(std::string_view namesFile, std::string_view name, DayNumber from) {
  const std::vector<std::string> candidates = genitiveCandidates(name);
  std::vector<NameDay> days;
  NamesReader reader(namesFile);
  while (!reader.atEnd()) {
    const NamesRecord record = reader.next();
    if (isDayOfTheYear(record) && namesTextHasAnyForm(record.names, candidates)) days.push_back(nameDayOf(record, from));
  }
  std::stable_sort(days.begin(), days.end(),
                   [](const NameDay& a, const NameDay& b) { return a.daysLeft < b.daysLeft; });
  return days;
}

}  // namespace zdarki
