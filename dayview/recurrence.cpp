#include "recurrence.h"

namespace zdarki {
namespace {

constexpr std::chrono::year kCommonYear{2001};  // every month at its shortest
constexpr int kShortestMonth = 28;
constexpr int kLongestMonth = 31;

// The lengths one month, or every month, can have.
struct MonthLengths {
  int shortest, longest;
};

// Day `day` of a month, or its last day when the month is shorter.
std::string dayOrLastDay(int day, MonthLengths lengths) {
  if (day <= lengths.shortest) return "BYMONTHDAY=" + std::to_string(day);
  if (day >= lengths.longest) return "BYMONTHDAY=-1";
  // 29 or 30 in any month: the last of the days 28..day that the month has.
  std::string days = "BYMONTHDAY=";
  for (int candidate = lengths.shortest; candidate <= day; ++candidate) {
    days += std::to_string(candidate);
    days += candidate < day ? "," : ";BYSETPOS=-1";
  }
  return days;
}

}  // namespace

Recurrence recurrenceOf(const OccasionFields& fields) {
  using Kind = Recurrence::Kind;
  if (fields.month == 0) return fields.day == 0 ? Recurrence{} : Recurrence{Kind::Monthly, 0, fields.day};
  if (fields.day == 0) return {Kind::EveryDayOfMonth, fields.month, 0};
  return {Kind::Yearly, fields.month, fields.day};
}

std::string recurrenceRule(const Recurrence& recurrence) {
  using Kind = Recurrence::Kind;
  switch (recurrence.kind) {
    case Kind::Yearly:
      return "FREQ=YEARLY;BYMONTH=" + std::to_string(recurrence.month) + ";" +
             dayOrLastDay(recurrence.day, {daysInMonth(kCommonYear / asMonth(recurrence.month)),
                                           daysInMonth(kLeapYear / asMonth(recurrence.month))});
    case Kind::Monthly:
      return "FREQ=MONTHLY;" + dayOrLastDay(recurrence.day, {kShortestMonth, kLongestMonth});
    case Kind::EveryDayOfMonth:
      return "FREQ=DAILY;BYMONTH=" + std::to_string(recurrence.month);
    case Kind::Never:
      break;
  }
  return {};
}

std::optional<DayNumber> firstDueDay(const OccasionFields& fields, DayNumber from) {
  const Recurrence recurrence = recurrenceOf(fields);
  switch (recurrence.kind) {
    case Recurrence::Kind::Yearly:
    case Recurrence::Kind::Monthly:
      // The window's next occurrence is the first due day: the days in between are
      // passed over because the line is not due on them.
      return resolveOccurrence(fields, from).date;
    case Recurrence::Kind::EveryDayOfMonth:
      if (numberOf(decodeDate(from).month()) == recurrence.month) return from;
      return resolveOccurrence({fields.year, recurrence.month, 1}, from).date;
    case Recurrence::Kind::Never:
      break;
  }
  return std::nullopt;
}

}  // namespace zdarki
