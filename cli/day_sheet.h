#pragma once
// The day sheet of a date as a freshly opened window in a folder would show it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dayview/day_sheet.h"
#include "due_rows.h"

namespace zdarki {

struct PrintedSheet {
  // The rows are `due` when it is set (then sheet.occasions holds only the holidays' rows,
  // which join due's in caption order), else sheet.occasions.
  DaySheet sheet;
  std::shared_ptr<const DueRows> due;
  bool occasionsFileMissing = false;  // then no refresh ran: no rows, no window
  // The message the window would show (CR = new line), or nothing: the
  // refresh's conversion error or the missing occasions file.
  std::optional<std::string> error;
  std::vector<int> holidayEditorLines;  // the editor's line of each holiday row, by its line number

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
// `editorLines`: the editor's line of a holiday's line number (index), for its mark.
DueRows::Row rowView(const OccasionRow& row, RowTexts& room, const std::vector<int>& editorLines);

template <typename Visit>
void PrintedSheet::forEachRow(bool withDescription, Visit&& visit) const {
  RowTexts room;
  auto row = sheet.occasions.begin();
  const auto visitOwnRow = [&] {
    visit(static_cast<const DueRows::Row&>(rowView(*row++, room, holidayEditorLines)));
  };
  if (due) {
    // The holidays' rows go before the due rows of a later day, after those of their own.
    due->forEach(withDescription, [&](const DueRows::Row& dueRow) {
      while (row != sheet.occasions.end() && row->daysLeft < dueRow.daysLeft) visitOwnRow();
      visit(dueRow);
    });
  }
  while (row != sheet.occasions.end()) visitOwnRow();
}

// The day sheet of `shown` from "zdarki.txt" and "imiona.txt" in `folder` ("" for the
// current one). A missing occasions file stops before the refresh, as the window's
// start-up does; a conversion error keeps the rows found before it. The rows are found by
// DueRows where it stands in for the refresh's scan.
PrintedSheet daySheetOf(DayNumber shown, const std::string& folder);

// The same, the rows always from the refresh's scan: the reference DueRows must match.
PrintedSheet referenceDaySheetOf(DayNumber shown, const std::string& folder);

}  // namespace zdarki
