#pragma once
// The two modes that carry occasions between this program and others: the occasions file
// as an iCalendar file, and birthdays from an address book's vCard export as occasion lines.
#include "dayview/date.h"
#include "sheet_modes.h"
#include "sheet_request.h"

namespace zdarki {

// The iCalendar file on `out`, the lines that became no event on `err` as FILE:LINE;
// 1 when a line holds a field the window stops at, or the occasions file is missing.
int printOccasionsCalendar(const SheetRequest& request, DayNumber today, Terminal terminal);

// Occasion lines for the birthdays and anniversaries of the vCard file on `out`, for the
// user to append to their occasions file, in that file's encoding and line ends; what was
// passed over on `err`. 1 when the vCard file cannot be read, or a birthday or anniversary
// gave no line.
// With --add the lines go into the occasions file instead (addOccasionLines), and what
// was passed over or refused is named on `err`.
int printVcardOccasions(const SheetRequest& request, Terminal terminal);

// Adds the lines of --add to the occasions file the sheet reads (a new one in the data
// folder when none is found), each named on `out`; a line already there is named and
// not added again. 2 when a line is refused (the file untouched), 1 when the write failed.
int addOccasionLines(const SheetRequest& request, Terminal terminal);

}  // namespace zdarki
