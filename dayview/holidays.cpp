/*
 * Reads a file of holiday rules, one per line as a rule followed by a description, and finds the
 * dates they name. A rule is Easter Sunday moved by some days, computed by easterSunday, or the
 * K-th or last weekday of a month, worked out with std::chrono. readHolidaysFile sorts lines into
 * rules and faults through parseHolidayLine. nextHoliday gives a rule's first date on or after a
 * day, which holidayRowsDue and feastsOn build on.
 */
#include "holidays.h"

#include <algorithm>
#include <array>
#include <utility>

#include "occasions.h"
#include "text_file.h"

namespace zdarki {
namespace {

using namespace std::chrono;

// Bounds N in Wielkanoc+N and Wielkanoc-N; at 366 a date can fall in the year before or after
// Easter's own, which nextHoliday allows for.
constexpr int kMostDaysFromEaster = 366;
// K runs 1 to 5; a fifth weekday that some years lack is handled in weekdayInYear.
constexpr int kMostOrdinal = 5;
// Years searched, and Easter-based dates accepted, run from 1 to 9999.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A field of one or more decimal digits; nothing for any other text. Long fields are
// capped, so that a run of digits never overflows: only the range check reads the value.
std::optional<int> digitsValue(std::string_view field) {
  // Empty is no number, so "Wielkanoc+" is an unknown rule.
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (const char ch : field) {
    if (ch < '0' || ch > '9') return std::nullopt;
    // A capped value still fails every range check: "1234567" reaches 100000 at its sixth digit
    // and stays there.
    value = std::min(value * 10 + (ch - '0'), 100000);
  }
  return value;
}

// The weekdays as the sheet's calendars head their columns; "sr" for a keyboard without
// Polish letters.
constexpr std::array<std::pair<std::string_view, unsigned>, 8> kWeekdayWords = {{
    {"pn", 1},
    {"wt", 2},
    {"śr", 3},
    {"sr", 3},
    {"cz", 4},
    {"pt", 5},
    {"so", 6},
    {"nd", 0},
}};

// Words match exactly; numbers follow std::chrono, where 0 is Sunday, so "nd" gives 0.
std::optional<weekday> weekdayOfWord(std::string_view word) {
  for (const auto& [text, number] : kWeekdayWords) {
    if (word == text) return weekday{number};
  }
  return std::nullopt;
}

// The part of a rule after "Wielkanoc": nothing, "+N" or "-N".
std::variant<EasterRule, HolidayLineFault> easterRuleOf(std::string_view offset) {
  // Bare "Wielkanoc" is Easter Sunday itself; "+0" is refused as out of range.
  if (offset.empty()) return EasterRule{0};
  if (offset.front() != '+' && offset.front() != '-') return HolidayLineFault::UnknownRule;
  const std::optional<int> days = digitsValue(offset.substr(1));
  if (!days) return HolidayLineFault::UnknownRule;
  if (*days < 1 || *days > kMostDaysFromEaster) return HolidayLineFault::DaysOutOfRange;
  return EasterRule{offset.front() == '+' ? *days : -*days};
}

// "K.DZ.MM", each of its three fields checked in turn.
std::variant<WeekdayRule, HolidayLineFault> weekdayRuleOf(std::string_view rule) {
  const std::size_t firstDot = rule.find('.');
  const std::size_t secondDot = firstDot == std::string_view::npos ? firstDot : rule.find('.', firstDot + 1);
  // Exactly two dots: "1.nd" and "1.nd.03.x" are unknown rules; with no first dot secondDot is
  // npos too.
  if (secondDot == std::string_view::npos || rule.find('.', secondDot + 1) != std::string_view::npos) {
    return HolidayLineFault::UnknownRule;
  }
  const std::string_view ordinalText = rule.substr(0, firstDot);
  const std::string_view weekdayText = rule.substr(firstDot + 1, secondDot - firstDot - 1);
  const std::string_view monthText = rule.substr(secondDot + 1);
  WeekdayRule parsed;
  if (ordinalText == "ost") {
    parsed.ordinal = WeekdayRule::kLast;
  } else {
    const std::optional<int> ordinal = digitsValue(ordinalText);
    // 0 and 6 are refused; a leading zero, as in "01", is accepted.
    if (!ordinal || *ordinal < 1 || *ordinal > kMostOrdinal) return HolidayLineFault::NoSuchOrdinal;
    parsed.ordinal = *ordinal;
  }
  const std::optional<weekday> day = weekdayOfWord(weekdayText);
  if (!day) return HolidayLineFault::NoSuchWeekday;
  parsed.weekday = *day;
  // At most two digits, so "3" and "03" are March but "003" is refused; ost.nd.03 is thus March's
  // last Sunday.
  const std::optional<int> month = monthText.size() <= 2 ? digitsValue(monthText) : std::nullopt;
  if (!month || *month < 1 || *month > 12) return HolidayLineFault::NoSuchMonth;
  parsed.month = asMonth(*month);
  return parsed;
}

std::variant<HolidayRule, HolidayLineFault> ruleOf(std::string_view text) {
  constexpr std::string_view kEaster = "Wielkanoc";
  // A text starting with Wielkanoc is never tried as a weekday rule, so "Wielkanocny" is an
  // unknown rule; each parser's fault is passed on as it stands.
  if (text.starts_with(kEaster)) {
    auto easter = easterRuleOf(text.substr(kEaster.size()));
    if (auto* fault = std::get_if<HolidayLineFault>(&easter)) return *fault;
    return std::get<EasterRule>(easter);
  }
  auto weekdayRule = weekdayRuleOf(text);
  if (auto* fault = std::get_if<HolidayLineFault>(&weekdayRule)) return *fault;
  return std::get<WeekdayRule>(weekdayRule);
}

std::optional<year_month_day> weekdayInYear(const WeekdayRule& rule, year year) {
  // The last weekday of a month always exists, so this branch never fails.
  if (rule.ordinal == WeekdayRule::kLast) {
    return year_month_day{sys_days{year_month_weekday_last{year, rule.month, weekday_last{rule.weekday}}}};
  }
  // Example: 5.pn.02 exists in 2016, whose February starts on a Monday and has 29 days, but not in
  // 2017; nextHoliday then tries the next year.
  const year_month_weekday indexed{year, rule.month,
                                   weekday_indexed{rule.weekday, static_cast<unsigned>(rule.ordinal)}};
  if (!indexed.ok()) return std::nullopt;  // a fifth weekday the month lacks that year
  return year_month_day{sys_days{indexed}};
}

OccasionRow holidayRow(const HolidayLine& line, DayNumber date, DayNumber shown) {
  OccasionRow row;
  // 0 when the holiday falls on the shown day itself.
  row.daysLeft = date - shown;
  row.date = decodeDate(date);
  row.weekday = weekdayOf(date);
  row.description.assign(shownDescription(line.description));
  row.plainSize = row.description.size();
  row.urgent = marksUrgent(row.description);
  row.lineNumber = line.lineNumber;
  row.editorLine = line.editorLine;
  row.file = RowFile::Holidays;
  row.repeat = std::holds_alternative<EasterRule>(line.rule) ? RowRepeat::Easter : RowRepeat::WeekdayOfMonth;
  return row;
}

}  // namespace

year_month_day easterSunday(year year) {
  // The computus of the Gregorian calendar in whole-number steps (the anonymous Gregorian
  // algorithm): the golden number, the century's solar and lunar corrections, the Paschal
  // full moon's distance from 21 March, and the Sunday after it.
  const int y = numberOf(year);
  const int golden = y % 19;  // 0..18
  const int century = y / 100;
  const int yearInCentury = y % 100;
  const int leapCorrection = century / 4;
  const int centuryRest = century % 4;
  const int lunarCorrection = (century + 8) / 25;
  const int moonShift = (century - lunarCorrection + 1) / 3;
  const int epact = (19 * golden + century - leapCorrection - moonShift + 15) % 30;  // 0..29
  const int leapsInCentury = yearInCentury / 4;
  const int yearRest = yearInCentury % 4;
  const int toSunday = (32 + 2 * centuryRest + 2 * leapsInCentury - epact - yearRest) % 7;  // 0..6
  const int lateMoon = (golden + 11 * epact + 22 * toSunday) / 451;                         // 0 or 1
  // Example for 2024: golden 10, epact 4, toSunday 5, lateMoon 0, so 9 days after 22 March: 31
  // March.
  const int daysFromMarch22 = epact + toSunday - 7 * lateMoon;                              // 0..34
  return sys_days{year / March / 22} + days{daysFromMarch22};
}

std::optional<year_month_day> holidayInYear(const HolidayRule& rule, year year) {
  if (const auto* easter = std::get_if<EasterRule>(&rule)) {
    // The offset is added in days, so it may cross into a neighbouring month or year; a date
    // outside 1..9999, as Wielkanoc-366 in year 1, gives nothing.
    const year_month_day date{sys_days{easterSunday(year)} + days{easter->daysAfter}};
    if (date.year() < std::chrono::year{kFirstYear} || date.year() > std::chrono::year{kLastYear})
      return std::nullopt;
    return date;
  }
  return weekdayInYear(std::get<WeekdayRule>(rule), year);
}

std::optional<DayNumber> nextHoliday(const HolidayRule& rule, DayNumber from) {
  // A rule's dates grow with the year (Easter moves by less than a year), so the first
  // year whose date is not before `from` holds the answer. An Easter offset reaches into
  // the year before or after Easter's own.
  for (int y = std::max(kFirstYear, numberOf(decodeDate(from).year()) - 1); y <= kLastYear; ++y) {
    const std::optional<year_month_day> date = holidayInYear(rule, std::chrono::year{y});
    if (!date) continue;
    const DayNumber day = toDayNumber(sys_days{*date});
    // A holiday on `from` itself counts.
    if (day >= from) return day;
  }
  return std::nullopt;
}

std::string holidayFaultText(HolidayLineFault fault, std::string_view ruleText) {
  std::string rule = "'" + std::string(ruleText) + "'";
  switch (fault) {
    case HolidayLineFault::UnknownRule:
      return "unknown rule " + rule +
             ": write Wielkanoc, Wielkanoc+N, Wielkanoc-N or K.DZ.MM (such as ost.nd.03)";
    case HolidayLineFault::DaysOutOfRange:
      return "the days from Easter in " + rule + " are out of range: N runs from 1 to 366";
    case HolidayLineFault::NoSuchOrdinal:
      return "no such week in " + rule + ": K is 1 to 5 or ost";
    case HolidayLineFault::NoSuchWeekday:
      return "no such weekday in " + rule + ": write pn, wt, śr (or sr), cz, pt, so or nd";
    case HolidayLineFault::NoSuchMonth:
      return "no such month in " + rule + ": MM runs from 01 to 12";
  }
  return rule;
}

ParsedHolidayLine parseHolidayLine(std::string_view line, int lineNumber) {
  const auto start = std::find_if_not(line.begin(), line.end(), isBlank);
  line.remove_prefix(static_cast<std::size_t>(start - line.begin()));
  // Blank and comment lines give nothing, neither rule nor fault.
  if (line.empty() || line.front() == '#') return std::monostate{};
  // The rule is the first run of non-blank characters; the description is the rest, its leading
  // blanks removed and trailing ones kept.
  const auto ruleEnd = std::find_if(line.begin(), line.end(), isBlank);
  const std::string_view ruleText = line.substr(0, static_cast<std::size_t>(ruleEnd - line.begin()));
  std::string_view description = line.substr(ruleText.size());
  description.remove_prefix(static_cast<std::size_t>(
      std::find_if_not(description.begin(), description.end(), isBlank) - description.begin()));
  auto rule = ruleOf(ruleText);
  if (auto* fault = std::get_if<HolidayLineFault>(&rule)) {
    return HolidayFaultyLine{lineNumber, *fault, std::string(ruleText)};
  }
  // Both line numbers start equal; readHolidaysFile sets the editor line afterwards.
  return HolidayLine{lineNumber, lineNumber, std::get<HolidayRule>(rule), std::string(description),
                     std::string(ruleText)};
}

HolidaysFile readHolidaysFile(std::string_view fileBytes) {
  HolidaysFile file;
  TextLineReader reader(fileBytes);
  EditorLines editorLines(reader.lineEnd());
  for (int lineNumber = 1; !reader.atEnd(); ++lineNumber) {
    // The editor line is asked for before the line is passed to editorLines.
    const int editorLine = editorLines.of(lineNumber);
    const std::string_view asRead = reader.readLineAsRead();
    editorLines.pass(asRead);
    // Rules are parsed from the decoded text, not the bytes as read.
    ParsedHolidayLine parsed = parseHolidayLine(reader.decoded(asRead), lineNumber);
    if (auto* rule = std::get_if<HolidayLine>(&parsed)) {
      rule->editorLine = editorLine;
      file.rules.push_back(std::move(*rule));
    }
    if (auto* fault = std::get_if<HolidayFaultyLine>(&parsed)) file.faults.push_back(std::move(*fault));
  }
  return file;
}

void holidayRowsDue(const HolidaysFile& file, DayNumber shown, int windowDays,
                    const std::function<void(const OccasionRow&)>& add) {
  for (const HolidayLine& line : file.rules) {
    // At most one row per rule: its next date on or after the shown day.
    const std::optional<DayNumber> next = nextHoliday(line.rule, shown);
    // windowDays 0 keeps only holidays on the shown day itself.
    if (next && *next - shown <= windowDays) add(holidayRow(line, *next, shown));
  }
}

std::vector<std::string> feastsOn(const HolidaysFile& file, DayNumber day) {
  std::vector<std::string> feasts;
  for (const HolidayLine& line : file.rules) {
    // A rule with no next date compares unequal to any day, so it is left out.
    if (nextHoliday(line.rule, day) == day) feasts.emplace_back(shownDescription(line.description));
  }
  return feasts;
}

}  // namespace zdarki
