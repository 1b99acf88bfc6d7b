#pragma once
// The holidays file "swieta.txt": the feasts whose date moves from year to year, one rule
// a line, then one or more blanks and the description:
//   Wielkanoc, Wielkanoc+N, Wielkanoc-N   Easter Sunday (Gregorian) and N days after or
//                                         before it, N from 1 to 366
//   K.DZ.MM                               the K-th (1 to 5) or the last ("ost") weekday DZ
//                                         (pn wt śr/sr cz pt so nd) of month MM (01 to 12)
// Blank lines and lines starting with "#" are passed over. The file is read by the reading
// rules of every text file (text_file.h), in UTF-8 or Windows-1250.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "date.h"
#include "file_names.h"
#include "occasion_row.h"

namespace zdarki {

constexpr std::string_view kHolidaysFileName = "swieta.txt";

// Easter Sunday of the Gregorian calendar in a year of 1 to 9999.
std::chrono::year_month_day easterSunday(std::chrono::year year);

// So many days after (or, below 0, before) Easter Sunday: -366..366.
struct EasterRule {
  int daysAfter = 0;
  friend bool operator==(const EasterRule&, const EasterRule&) = default;
};

// The `ordinal`-th `weekday` of `month`, or its last one.
struct WeekdayRule {
  static constexpr int kLast = 0;
  int ordinal = 1;  // 1..5, or kLast
  std::chrono::weekday weekday;
  std::chrono::month month;
  friend bool operator==(const WeekdayRule&, const WeekdayRule&) = default;
};

using HolidayRule = std::variant<EasterRule, WeekdayRule>;

// The date a rule gives in one year; nothing when that year has no such day (a fifth
// weekday the month lacks, or an Easter offset that leaves the years 1..9999).
std::optional<std::chrono::year_month_day> holidayInYear(const HolidayRule& rule, std::chrono::year year);

// The first date on or after `from` that the rule gives; nothing when none is left before
// the year 10000.
std::optional<DayNumber> nextHoliday(const HolidayRule& rule, DayNumber from);

// Why a line of the file gives no rule.
enum class HolidayLineFault {
  UnknownRule,     // neither an Easter rule nor K.DZ.MM
  DaysOutOfRange,  // Wielkanoc±N with N outside 1..366
  NoSuchOrdinal,   // K outside 1..5 and not "ost"
  NoSuchWeekday,   // DZ none of the weekdays' short names
  NoSuchMonth,     // MM outside 01..12
};

// The words of a fault for a person: "unknown rule 'x': ...".
std::string holidayFaultText(HolidayLineFault fault, std::string_view ruleText);

struct HolidayLine {
  int lineNumber = 0;  // as the program counts lines, from 1
  int editorLine = 0;  // as an editor counts lines, where an LF alone ends one too
  HolidayRule rule;
  std::string description;
  std::string ruleText;  // as written
};

struct HolidayFaultyLine {
  int lineNumber = 0;
  HolidayLineFault fault = HolidayLineFault::UnknownRule;
  std::string ruleText;  // the first word of the line, as written
};

// One line of the file (the program's text): nothing for a blank line or a comment, else
// its rule and description, or the fault that keeps it from being one.
using ParsedHolidayLine = std::variant<std::monostate, HolidayLine, HolidayFaultyLine>;
ParsedHolidayLine parseHolidayLine(std::string_view line, int lineNumber);

struct HolidaysFile {
  std::vector<HolidayLine> rules;         // in file order
  std::vector<HolidayFaultyLine> faults;  // the lines passed over, in file order
};

// Every line of the file's bytes (either encoding, any line end).
HolidaysFile readHolidaysFile(std::string_view fileBytes);

// The row of a rule's next occurrence from `shown` when it is at most `windowDays` ahead;
// rows are found in file order and handed to `add`.
void holidayRowsDue(const HolidaysFile& file, DayNumber shown, int windowDays,
                    const std::function<void(const OccasionRow&)>& add);

// The descriptions of the rules that fall on `day`, in file order.
std::vector<std::string> feastsOn(const HolidaysFile& file, DayNumber day);

}  // namespace zdarki
