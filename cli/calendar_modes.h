#pragma once
// The occasions file as an iCalendar file, for calendar programs. (The other way in, an
// address book's birthdays, is vcard_mode.h.)
#include "dayview/date.h"
#include "sheet_modes.h"
#include "sheet_request.h"

namespace zdarki {

// The iCalendar file on `out`, the lines that became no event on `err` as FILE:LINE;
// 1 when a line holds a field the window stops at, or the occasions file is missing.
int printOccasionsCalendar(const SheetRequest& request, DayNumber today, Terminal terminal);

}  // namespace zdarki
