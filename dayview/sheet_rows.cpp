/*
 * Stores due lines compactly and renders them into rows on demand. keep copies each line's bytes
 * into the last block and files a Place by days left; add files ready-made rows; forEach walks the
 * buckets 0..99, builds each day's shared texts once through startDay, then renders places through
 * render or renderDate and hands textsOf's views to the visitor.
 */
#include "sheet_rows.h"

#include <algorithm>

#include "day_facts.h"
#include "occasions.h"
#include "tables.h"

namespace zdarki {
namespace {

// The first block is small, so that a small file takes little memory; later ones large, so
// that a large file takes few.
constexpr std::size_t kFirstBlockSize = std::size_t{1} << 16;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

void SheetRows::keep(const DueLine& due) {
  // A new block is opened when the last lacks room for the whole line; reserving at least the
  // line's size lets an oversized line fit in one block, and appends within the reserve never
  // reallocate.
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < due.line.size()) {
    blocks_.emplace_back().reserve(std::max(due.line.size(), blocks_.empty() ? kFirstBlockSize : kBlockSize));
  }
  std::string& block = blocks_.back();
  // daysLeft indexes the bucket directly, so it must lie in 0..kMostDaysLeft; the fields are
  // narrowed to the Place's small types.
  places_[static_cast<std::size_t>(due.daysLeft)].push_back(
      {.block = static_cast<std::uint32_t>(blocks_.size() - 1),
       .offset = static_cast<std::uint32_t>(block.size()),
       .size = static_cast<std::uint32_t>(due.line.size()),
       .lineNumber = due.lineNumber,
       .editorLine = due.editorLine,
       .year = static_cast<std::int16_t>(due.year),
       .month = static_cast<std::uint8_t>(due.month),
       .day = static_cast<std::uint8_t>(due.day),
       .decoded = due.decoded});
  block.append(due.line);
  ++count_;
}

void SheetRows::add(const OccasionRow& row) {
  madeRows_[static_cast<std::size_t>(row.daysLeft)].push_back(row);
  ++count_;
}

std::vector<OccasionRow> SheetRows::rows() const {
  std::vector<OccasionRow> all;
  // count_ counts kept lines and added rows alike, so this reserve fits the result exactly.
  all.reserve(count_);
  forEach([&all](const OccasionRow& row, const RowTexts&) { all.push_back(row); });
  return all;
}

void SheetRows::startDay(int daysLeft, Day& day) const {
  day.daysLeft = daysLeft;
  day.date = shown_ + daysLeft;
  day.civil = decodeDate(day.date);
  day.weekday = weekdayOf(day.date);
  day.caption = daysLeftCaption(daysLeft);
  day.isoDate = isoDate(day.civil);
  day.dateWords.clear();
  appendDateText(day.dateWords, day.civil, {});
}

void SheetRows::render(const Place& place, const Day& day, OccasionRow& row, Room& room) const {
  const std::string_view line = std::string_view(blocks_[place.block]).substr(place.offset, place.size);
  OccasionColumns columns = place.decoded ? occasionColumns(line) : asciiColumns(line);
  if (!place.decoded) columns.description = decoder_.decoded(columns.description, room.decoded);
  const OccasionFields fields{place.year, place.month, place.day};
  // The age is the occurrence's year minus the written year: 2024 minus 1990 gives 34.
  const Occurrence next{day.date, day.civil, day.daysLeft, numberOf(day.civil.year()) - fields.year};
  rowOfOccurrence(columns, fields, next, row, room.withSuffix);
  row.lineNumber = place.lineNumber;
  row.editorLine = place.editorLine;
}

void SheetRows::renderDate(const Place& place, const Day& day, OccasionRow& row) const {
  row = OccasionRow();
  row.daysLeft = day.daysLeft;
  row.date = day.civil;
  row.weekday = day.weekday;
  // A year of 0 leaves yearWritten empty, so textsOf shows the day's date words alone.
  if (place.year == 0) return;
  const std::string_view line = std::string_view(blocks_[place.block]).substr(place.offset, place.size);
  row.yearWritten.assign((place.decoded ? occasionColumns(line) : asciiColumns(line)).year);
}

RowTexts SheetRows::textsOf(const OccasionRow& row, const Day& day, std::string& dateText) {
  if (row.yearWritten.empty()) return {day.caption, day.isoDate, day.dateWords};
  dateText.assign(day.dateWords).append(" ").append(row.yearWritten);
  return {day.caption, day.isoDate, dateText};
}

}  // namespace zdarki
