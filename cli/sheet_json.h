#pragma once
// The day sheet and the name-day list as JSON for scripts, written as they are made. The
// members and their order are set out in zdarki-sheet(1).
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "printed_sheet.h"
#include "dayview/name_days.h"

namespace zdarki {

// "date", "window", "heading", "occasions", "names", the day facts, "calendars" and
// "error"; what the refresh did not reach is null.
void writeDaySheetJson(const PrintedSheet& printed, std::ostream& out);

// {"name": <as typed>, "dates": [{"month", "day", "date", "weekday", "days_left", "names"}]}
void writeNameDaysJson(const std::string& nameUtf8, const std::vector<NameDay>& days, std::ostream& out);

}  // namespace zdarki
