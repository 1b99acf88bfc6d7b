#include "refresh.h"

#include "conversion.h"

namespace zdarki {

void applyDaySheet(const DaySheet& sheet, SheetState& state, DaySheetView& view) {
  view.clearOccasions();
  view.addOccasions(sheet.occasions);
  if (sheet.end == RefreshEnd::AtConversionError) throw ConversionError(sheet.error.value_or(""));
  if (sheet.end == RefreshEnd::SilentNothingDue) return;
  // Only the first complete refresh sets the heading; later ones keep the window it showed.
  if (state.yearStart == 0) view.setLabelText(SheetLabel::Label1, sheet.heading());
  if (sheet.names) view.setLabelText(SheetLabel::Label2, sheet.namesLabel());
  state.yearStart = sheet.facts.yearStart;
  showDayFacts(sheet.facts, view);
}

void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view) {
  applyDaySheet(buildDaySheet(shown, sources, mode), state, view);
}

}  // namespace zdarki
