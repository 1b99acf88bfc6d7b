#pragma once
// The day sheet as readable terminal text (UTF-8): the date, its facts and names, the
// occasions in aligned columns and the two month calendars. Parts the refresh did not
// reach are left out.
#include <ostream>

#include "printed_sheet.h"

namespace zdarki {

struct TextStyle {
  bool colour = false;  // urgent rows in bold red, the calendars' own days in reverse video
};

// Written as it is made: a large sheet is never held whole.
void writeDaySheetText(const PrintedSheet& printed, TextStyle style, std::ostream& out);

}  // namespace zdarki
