#pragma once
// The rows due on a shown date, kept as places until they are written: each due line is
// copied as read into one buffer, and a row is its place and length there and its year of
// origin, in buckets by days left. The file itself is read in pieces and never held whole.
// Each row's texts (the cut description with its anniversary suffix, the date's words) are
// made as the row is written, in room used again for the next, so that a large file costs
// no allocation a row. The rows and their texts are the refresh's (dayview/occasions.h),
// byte for byte.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dayview/date.h"
#include "dayview/occasions.h"
#include "dayview/text_file.h"

namespace zdarki {

class DueRows {
 public:
  // The due lines of an occasions file; nothing where this form of the scan does not stand
  // in for the refresh's: the first line or a field breaks the number rule (the refresh's
  // error, which it names), or an occasion line's columns are not ASCII.
  static std::shared_ptr<const DueRows> scan(TextLineReader reader, DayNumber shown);

  std::int32_t windowDays() const { return windowDays_; }

  // What a row shows; the views last until the next row.
  struct Row {
    int daysLeft = 0;
    std::string_view caption, isoDate, dateText, weekday, description;
    bool urgent = false;
    bool hasYear = false;  // a line with a year of origin: then `anniversary` counts
    int anniversary = 0;
    std::string_view file = {};  // the holidays file for a holiday's row; empty for an occasion's
    int line = 0;                // the holiday's line in that file, as an editor counts lines
  };

  // Each row in the list's order: by days left, then in file order. `withDescription`
  // false leaves the description empty and `urgent` false, for a pass that measures columns.
  template <typename Visit>
  void forEach(bool withDescription, Visit&& visit) const;

 private:
  struct Place {
    std::uint32_t block = 0, offset = 0;  // where the line as read is in lines_
    std::uint32_t size = 0;
    std::int32_t year = 0;  // the year of origin, after the limits; 0 for none
  };
  static constexpr int kMostDaysLeft = 99;

  DueRows(TextLineReader reader, DayNumber shown) : reader_(std::move(reader)), occurrences_(shown), shown_(shown) {}
  bool scanLines();

  // The texts of one day's rows, made once for all of them.
  struct Day {
    Occurrence next;
    std::string caption, isoDate, dateWords;
    const std::string* weekday = nullptr;
  };
  Day dayOf(int daysLeft) const;
  void fillRow(const Day& day, const Place& place, bool withDescription, Row& row) const;

  mutable TextLineReader reader_;  // decodes a description when it is written
  // The due lines as read, one after the other in blocks that are never moved: a buffer
  // that grew by copying cost a sixth of a large file's time.
  std::vector<std::string> lines_;
  Place keep(std::string_view line, std::int32_t year);
  OccurrenceTable occurrences_;
  DayNumber shown_;
  std::int32_t windowDays_ = 0;
  std::array<std::vector<Place>, kMostDaysLeft + 1> byDaysLeft_;
  mutable std::string dateText_, descriptionRoom_;
};

template <typename Visit>
void DueRows::forEach(bool withDescription, Visit&& visit) const {
  Row row;
  for (int daysLeft = 0; daysLeft <= kMostDaysLeft; ++daysLeft) {
    const std::vector<Place>& places = byDaysLeft_[static_cast<std::size_t>(daysLeft)];
    if (places.empty()) continue;
    const Day day = dayOf(daysLeft);
    for (const Place& place : places) {
      fillRow(day, place, withDescription, row);
      visit(static_cast<const Row&>(row));
    }
  }
}

}  // namespace zdarki
