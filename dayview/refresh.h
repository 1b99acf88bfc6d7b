#pragma once
// The refresh of the day sheet for one shown date: the sheet is built as a value, then
// applied to a view in the order the window has always been written in: the occasions
// list, its heading, the names of the day and the day facts. The one place in this folder
// that writes to a view.
#include <optional>

#include "date.h"
#include "day_sheet.h"
#include "sheet_calendars.h"
#include "view.h"

namespace zdarki {

// What the day sheet keeps from one refresh to the next.
struct SheetState {
  DayNumber yearStart = 0;  // 1 January of the year last shown; 0 before the first full refresh
  // The dates the view's two calendars hold. A window sets it to the date its calendars
  // were created on; left empty, they are taken to hold the date the first full refresh
  // shows, as calendars created on the day a program starts on do.
  std::optional<SheetCalendars> calendars;
};

// Writes the facts in the day sheet's order, then makes the setter calls that move the two
// calendars to their pages (the shown date and the first of the following month) and writes
// the pages' headings.
void showDayFacts(const DayFacts& facts, SheetCalendars& calendars, DaySheetView& view);

// Writes a sheet to a view: the list is cleared and given the rows; a sheet that ended at a
// conversion error then throws ConversionError with its message, leaving every label as it
// was; a silent sheet with nothing due stops there. Otherwise the heading (only while no
// refresh has been complete before), the names when a record matched or a feast falls on
// the day, and the day facts.
void applyDaySheet(const DaySheet& sheet, SheetState& state, DaySheetView& view);

// Builds the sheet of the shown date and applies it. Throws ConversionError at a malformed
// field of the occasions file; what was written to the view before stays.
void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view);

}  // namespace zdarki
