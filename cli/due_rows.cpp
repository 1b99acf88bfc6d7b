#include "due_rows.h"


#include "dayview/conversion.h"
#include "dayview/occasion_row.h"
#include "dayview/tables.h"
#include "sheet_json.h"

namespace zdarki {
namespace {

// The blocks that hold the due lines; a longer line is left to the refresh's scan.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// The columns of a line whose first eleven characters are ASCII bytes (columnsInAscii).
OccasionColumns asciiColumns(std::string_view line) {
  return {line.substr(0, 4), line.substr(5, 2), line.substr(8, 2), line.substr(11)};
}

}  // namespace

std::shared_ptr<const DueRows> DueRows::scan(TextLineReader reader, DayNumber shown) {
  // Not make_shared: the constructor is the scan's own.
  std::shared_ptr<DueRows> rows(new DueRows(std::move(reader), shown));
  return rows->scanLines() ? rows : nullptr;
}

// As the refresh's scan (scanOccasionLines) reads the lines, keeping places instead of rows.
bool DueRows::scanLines() {
  try {
    windowDays_ = readWindowDays(reader_.readLine());
    while (!reader_.atEnd()) {
      const std::string_view asRead = reader_.readLineAsRead();
      const bool describeLater = reader_.readsWindows1250() && columnsInAscii(asRead);
      const std::string_view line = describeLater ? asRead : reader_.decoded(asRead);
      if (!describeLater && !isOccasionLine(line)) continue;
      // A line decoded into room of the reader's, or with columns of several bytes a
      // character, is left to the refresh's scan.
      if (line.data() != asRead.data() || !columnsInAscii(line) || line.size() > kBlockSize) {
        return false;
      }
      const OccasionFields fields = readOccasionFields(asciiColumns(line));
      const Occurrence next = occurrences_.of(fields);
      if (!isDue(next, windowDays_)) continue;
      byDaysLeft_[static_cast<std::size_t>(next.daysLeft)].push_back(keep(line, fields.year));
    }
  } catch (const ConversionError&) {
    return false;  // the refresh's scan names the error and keeps the rows before it
  }
  return true;
}

DueRows::Place DueRows::keep(std::string_view line, std::int32_t year) {
  if (lines_.empty() || lines_.back().size() + line.size() > kBlockSize) {
    lines_.emplace_back().reserve(kBlockSize);
  }
  std::string& block = lines_.back();
  const Place place{static_cast<std::uint32_t>(lines_.size() - 1), static_cast<std::uint32_t>(block.size()),
                    static_cast<std::uint32_t>(line.size()), year};
  block.append(line);
  return place;
}

DueRows::Day DueRows::dayOf(int daysLeft) const {
  Day day;
  day.next.date = shown_ + daysLeft;
  day.next.civil = decodeDate(day.next.date);
  day.next.daysLeft = daysLeft;
  day.caption = daysLeftCaption(daysLeft);
  day.isoDate = isoDate(day.next.civil);
  day.dateWords =
      std::to_string(numberOf(day.next.civil.day())) + " " + monthGenitive(day.next.civil.month());
  day.weekday = &weekdayName(weekdayOf(day.next.date));
  return day;
}

void DueRows::fillRow(const Day& day, const Place& place, bool withDescription, Row& row) const {
  const std::string_view line = std::string_view(lines_[place.block]).substr(place.offset, place.size);
  const OccasionColumns columns = asciiColumns(line);
  row.daysLeft = day.next.daysLeft;
  row.caption = day.caption;
  row.isoDate = day.isoDate;
  row.weekday = *day.weekday;
  row.hasYear = place.year != 0;
  row.anniversary = numberOf(day.next.civil.year()) - place.year;
  dateText_.assign(day.dateWords);
  if (row.hasYear) dateText_.append(" ").append(columns.year);  // the year as written
  row.dateText = dateText_;
  row.description = {};
  row.urgent = false;
  if (!withDescription) return;
  Occurrence next = day.next;
  next.yearsSince = row.anniversary;
  row.description = shownRowDescription(reader_.decoded(columns.description), {place.year, 0, 0}, next, descriptionRoom_);
  row.urgent = marksUrgent(row.description);
}

}  // namespace zdarki
