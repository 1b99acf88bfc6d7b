#pragma once
// The day sheet as readable terminal text (UTF-8): the date, its facts and names, the
// occasions in aligned columns and the two month calendars. Parts the refresh did not
// reach are left out.
#include <string>

#include "day_sheet.h"

namespace zdarki {

struct TextStyle {
  bool colour = false;  // urgent rows in bold red, the calendars' own days in reverse video
};

std::string daySheetText(const PrintedSheet& printed, TextStyle style);

}  // namespace zdarki
