#pragma once
// One refresh of the day sheet for a shown date, recorded for printing: what the window
// would show for that date, as a freshly opened window would show it.
#include <optional>
#include <string>

#include "dayview/date.h"
#include "dayview/sheet_record.h"

namespace zdarki {

struct DaySheet {
  explicit DaySheet(CivilDate shown) : record(shown) {}

  SheetRecord record;
  std::optional<int> windowDays;  // the window of the first line, when it is a number
  // The message the window would show (Windows-1250, CR = new line), or nothing.
  std::optional<std::string> error;
  bool occasionsFileMissing = false;
};

// The day sheet of `shown` from "zdarki.txt" and "imiona.txt" in `folder` ("" for the
// current one). A missing occasions file stops before the refresh, as the window's
// start-up does; a conversion error keeps what the refresh wrote before it.
DaySheet daySheetOf(DayNumber shown, const std::string& folder);

}  // namespace zdarki
