#pragma once
// The day sheet of a date as a freshly opened window in a folder would show it.
#include <memory>
#include <optional>
#include <string>

#include "dayview/day_sheet.h"
#include "due_rows.h"

namespace zdarki {

struct PrintedSheet {
  // The rows are `due` when it is set (then sheet.occasions is empty), else sheet.occasions.
  DaySheet sheet;
  std::shared_ptr<const DueRows> due;
  bool occasionsFileMissing = false;  // then no refresh ran: no rows, no window
  // The message the window would show (CR = new line), or nothing: the
  // refresh's conversion error or the missing occasions file.
  std::optional<std::string> error;

  // The refresh got past the list: heading, names, facts and calendars are there.
  bool complete() const { return !occasionsFileMissing && sheet.complete(); }

  // Each row in the list's order, as DueRows hands them out.
  template <typename Visit>
  void forEachRow(bool withDescription, Visit&& visit) const;
};

// A row of the sheet's own list as DueRows shows one; `room` holds its texts.
struct RowTexts {
  std::string caption, isoDate, dateText;
};
DueRows::Row rowView(const OccasionRow& row, RowTexts& room);

template <typename Visit>
void PrintedSheet::forEachRow(bool withDescription, Visit&& visit) const {
  if (due) return due->forEach(withDescription, visit);
  RowTexts room;
  for (const OccasionRow& row : sheet.occasions) visit(static_cast<const DueRows::Row&>(rowView(row, room)));
}

// The day sheet of `shown` from "zdarki.txt" and "imiona.txt" in `folder` ("" for the
// current one). A missing occasions file stops before the refresh, as the window's
// start-up does; a conversion error keeps the rows found before it. The rows are found by
// DueRows where it stands in for the refresh's scan.
PrintedSheet daySheetOf(DayNumber shown, const std::string& folder);

// The same, the rows always from the refresh's scan: the reference DueRows must match.
PrintedSheet referenceDaySheetOf(DayNumber shown, const std::string& folder);

}  // namespace zdarki
