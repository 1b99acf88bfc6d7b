#include "occasions.h"

#include <algorithm>

#include "conversion.h"
#include "tables.h"
#include "text_file.h"

namespace zdarki {
namespace {

constexpr std::size_t kShortestOccasionLine = 13;
constexpr std::size_t kDescriptionStart = 11;  // character 12
constexpr std::size_t kDescriptionWidth = 100;

// Year, month and day are unsigned 16-bit numbers: a field keeps its low 16 bits and is
// then capped, so a negative field ends at the cap too.
int limitedField(std::string_view field, int cap) {
  const auto low16 = static_cast<std::uint16_t>(parseIntField(field));
  return std::min<int>(low16, cap);
}

// Unlike encodeDate, valid for any civil date: the year after 9999 may be formed here.
DayNumber dayNumberOf(int y, int m, int d) {
  using namespace std::chrono;
  return toDayNumber(sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}});
}

std::string anniversarySuffix(int yearsSince) {
  // A count of 0 is written as no digits at all: " ( rocznica)".
  return " (" + (yearsSince == 0 ? std::string() : std::to_string(yearsSince)) + " rocznica)";
}

std::string daysLeftCaption(int daysLeft) {
  std::string digits = std::to_string(daysLeft);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return digits + " dni";
}

}  // namespace

OccasionFields readOccasionFields(std::string_view line) {
  OccasionFields fields;
  fields.year = limitedField(line.substr(0, 4), 2030);
  fields.month = limitedField(line.substr(5, 2), 12);
  fields.day = limitedField(line.substr(8, 2), 31);
  return fields;
}

Occurrence resolveOccurrence(const OccasionFields& fields, DayNumber shown) {
  const CivilDate today = decodeDate(shown);
  int month = fields.month;
  int day = fields.day;
  if (month == 0) {  // every month: this month, or the next when the day has passed
    month = today.month;
    if (day < today.day) ++month;  // the day as written: day 0 always moves on
    if (month > 12) month = 1;
  }
  if (day == 0) day = today.day;

  // Bring the day into its month of the year it falls in: this year first, and the
  // next year's month when this year's occurrence has already passed.
  int year = today.year;
  int dayInMonth = std::min(day, daysInMonth(year, month));
  DayNumber date = dayNumberOf(year, month, dayInMonth);
  if (date < shown) {
    ++year;
    dayInMonth = std::min(day, daysInMonth(year, month));
    date = dayNumberOf(year, month, dayInMonth);
  }
  return {date, {year, month, dayInMonth}, date - shown, year - fields.year};
}

std::int32_t readWindowDays(std::string_view firstLine) {
  return parseIntField(firstLine.substr(0, 2));
}

bool occasionRow(std::string_view line, const OccasionFields& fields, DayNumber shown,
                 std::int32_t windowDays, OccasionRow& row) {
  const Occurrence next = resolveOccurrence(fields, shown);
  if (next.daysLeft < 0 || next.daysLeft > windowDays) return false;

  row.caption = daysLeftCaption(next.daysLeft);
  row.weekday = weekdayName(dayOfWeek(next.date));
  row.date = std::to_string(next.civil.day) + " " + monthGenitive(next.civil.month);
  std::string_view description = line.size() > kDescriptionStart ? line.substr(kDescriptionStart) : "";
  std::string withSuffix;
  if (fields.year != 0) {
    row.date += " ";
    row.date += line.substr(0, 4);  // the year as written, not the capped value
    withSuffix.reserve(description.size() + 24);
    withSuffix.append(description).append(anniversarySuffix(next.yearsSince));
    description = withSuffix;
  }
  row.description.assign(description.substr(0, kDescriptionWidth));
  row.image = row.description.find("!!!") != std::string::npos ? 0 : 1;
  return true;
}

std::int32_t scanOccasions(std::string_view fileBytes, DayNumber shown,
                           const std::function<void(const OccasionRow&)>& add) {
  LineReader reader(fileBytes);
  const std::int32_t windowDays = readWindowDays(reader.readLine());
  OccasionRow row;
  while (!reader.atEnd()) {
    const std::string_view line = reader.readLine();
    if (line.size() < kShortestOccasionLine) continue;
    const OccasionFields fields = readOccasionFields(line);
    if (occasionRow(line, fields, shown, windowDays, row)) add(row);
  }
  return windowDays;
}

}  // namespace zdarki
