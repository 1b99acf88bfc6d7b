#pragma once
// The day sheet of a date as a freshly opened window in a folder would show it.
#include <optional>
#include <string>

#include "dayview/day_sheet.h"

namespace zdarki {

struct PrintedSheet {
  DaySheet sheet;
  bool occasionsFileMissing = false;  // then no refresh ran: no rows, no window
  // The message the window would show (CR = new line), or nothing: the
  // refresh's conversion error or the missing occasions file.
  std::optional<std::string> error;

  // The refresh got past the list: heading, names, facts and calendars are there.
  bool complete() const { return !occasionsFileMissing && sheet.complete(); }
};

// The day sheet of `shown` from "zdarki.txt", "imiona.txt" and "swieta.txt" in `folder`
// ("" for the current one). A missing occasions file stops before the refresh, as the
// window's start-up does; a conversion error keeps the rows found before it.
PrintedSheet daySheetOf(DayNumber shown, const std::string& folder);

}  // namespace zdarki
