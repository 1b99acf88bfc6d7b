#pragma once
// The three things zdarki-sheet does, each writing UTF-8 to `out` (and messages to `err`)
// and giving the exit status: 0 done, 1 the files hold a problem.
#include <ostream>

#include "dayview/date.h"
#include "sheet_request.h"

namespace zdarki {

struct Terminal {
  std::ostream& out;
  std::ostream& err;
  bool colour = false;  // by --color, or at a terminal that shows colour (see main.cpp)
};

// The day sheet of the date (`today` when none is asked for); 1 when the refresh ended
// in an error or the occasions file is missing.
int printDaySheet(const SheetRequest& request, DayNumber today, Terminal terminal);

// Every problem of the two files, then a one-line summary; 1 when there is any.
int printCheck(const SheetRequest& request, Terminal terminal);

// Every name day of the name, the nearest first.
int printNameDays(const SheetRequest& request, DayNumber today, Terminal terminal);

}  // namespace zdarki
