#pragma once
// The rows of a day sheet as the scan leaves them, made into texts only when a front end
// renders them. Each due line of the occasions file is kept as a place in a copy of the due
// lines (as read, in blocks that are never moved), with its fields and line numbers, in a
// bucket by days left; the holidays' rows, which are few, are kept as rows. A rendered row
// is written into room used again for the next one, so that a large file costs no
// allocation a row. The window's list and zdarki-sheet's text and JSON render these rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "date.h"
#include "occasion_row.h"
#include "text_file.h"

namespace zdarki {

// The texts of a rendered row that one day's rows share, and its date column.
struct RowTexts {
  std::string_view caption;   // "04 dni"
  std::string_view isoDate;   // "2024-12-24"
  std::string_view dateText;  // "24 grudnia 1990"
};

// The order of the occasions list: ascending caption text, rows of equal captions in the
// order they were found. A caption is the days left in two digits (0 to 99, as the window
// of the first line has two characters) and " dni", so the order of the texts is the order
// of the days left: rows are kept by days left as they come, and handed out in one pass;
// on a day the occasions' rows come before the holidays'.
class SheetRows {
 public:
  static constexpr int kMostDaysLeft = 99;

  // A due line of the occasions file. `line`: the line as read when `decoded` is false
  // (then its first eleven characters are ASCII bytes and its description is decoded by
  // `decoder` when rendered), else the line as the program's text.
  struct DueLine {
    std::string_view line;
    bool decoded = false;
    int daysLeft = 0;
    int year = 0, month = 0, day = 0;  // the fields after the limits
    int lineNumber = 0, editorLine = 0;
  };
  void keep(const DueLine& due);
  // A row made whole (a holiday's), after the occasions' rows of its day.
  void add(const OccasionRow& row);
  // How the kept lines' descriptions become the program's text.
  void setDecoder(LineDecoder decoder) { decoder_ = decoder; }
  // The shown date the rows' days left count from.
  void setShown(DayNumber shown) { shown_ = shown; }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Each row in the list's order, with its texts; both are valid until the next row.
  // `withDescription` false leaves the description empty and `urgent` false, for a pass
  // that measures the other columns.
  template <typename Visit>
  void forEach(Visit&& visit, bool withDescription = true) const;
  // The rows as values, for a list that keeps them.
  std::vector<OccasionRow> rows() const;

 private:
  struct Place {
    std::uint32_t block = 0, offset = 0, size = 0;
    std::int32_t lineNumber = 0, editorLine = 0;
    std::int16_t year = 0;
    std::uint8_t month = 0, day = 0;
    bool decoded = false;
  };
  // The texts of one day, made once for all its rows.
  struct Day {
    int daysLeft = 0;
    DayNumber date = 0;
    std::chrono::year_month_day civil;
    std::chrono::weekday weekday;
    std::string caption, isoDate, dateWords;
  };
  void startDay(int daysLeft, Day& day) const;
  // Room for a row's texts, used again from row to row.
  struct Room {
    std::string decoded, withSuffix, dateText;
  };
  void render(const Place& place, const Day& day, OccasionRow& row, Room& room) const;
  void renderDate(const Place& place, const Day& day, OccasionRow& row) const;
  static RowTexts textsOf(const OccasionRow& row, const Day& day, std::string& dateText);

  // The due lines one after the other, in blocks that are never moved: a buffer that grew
  // by copying cost a sixth of a large file's time.
  std::vector<std::string> blocks_;
  std::array<std::vector<Place>, kMostDaysLeft + 1> places_;
  std::array<std::vector<OccasionRow>, kMostDaysLeft + 1> madeRows_;
  std::size_t count_ = 0;
  LineDecoder decoder_;
  DayNumber shown_ = 0;
};

template <typename Visit>
void SheetRows::forEach(Visit&& visit, bool withDescription) const {
  OccasionRow row;  // its texts keep their room from row to row
  Room room;
  Day day;
  for (int daysLeft = 0; daysLeft <= kMostDaysLeft; ++daysLeft) {
    const auto bucket = static_cast<std::size_t>(daysLeft);
    if (places_[bucket].empty() && madeRows_[bucket].empty()) continue;
    startDay(daysLeft, day);
    for (const Place& place : places_[bucket]) {
      withDescription ? render(place, day, row, room) : renderDate(place, day, row);
      visit(static_cast<const OccasionRow&>(row), textsOf(row, day, room.dateText));
    }
    for (const OccasionRow& made : madeRows_[bucket]) visit(made, textsOf(made, day, room.dateText));
  }
}

}  // namespace zdarki
