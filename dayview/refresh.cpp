/*
 * Turns a built day sheet into calls on a view, in a fixed order. SheetState carries the year
 * start and the calendars' held dates between refreshes, so each refresh depends on the ones
 * before it; wyswietlanie builds the sheet and hands it to applyDaySheet.
 */
#include "refresh.h"

#include "conversion.h"

namespace zdarki {
namespace {

// Maps one recorded setter call onto the view's matching calendar setter.
void applySetting(const CalendarSetting& setting, DaySheetView& view) {
  switch (setting.element) {
    case DateElement::Year:
      view.setCalendarYear(setting.calendar, setting.value);
      break;
    case DateElement::Month:
      view.setCalendarMonth(setting.calendar, setting.value);
      break;
    case DateElement::Day:
      view.setCalendarDay(setting.calendar, setting.value);
      break;
  }
}

}  // namespace

void showDayFacts(const DayFacts& facts, SheetCalendars& calendars, DaySheetView& view) {
  view.setLabelText(SheetLabel::label7, facts.glyph);
  view.setLabelText(SheetLabel::Label8, facts.signRange);
  view.setLabelText(SheetLabel::Label10, facts.signName);
  view.setLabelText(SheetLabel::Label12, facts.seasonName);
  view.setLabelText(SheetLabel::Label11, facts.seasonRange);
  view.setLabelText(SheetLabel::Label6, facts.weekday);
  view.setLabelText(SheetLabel::Label5, facts.dateInWords);
  view.setLabelText(SheetLabel::Label9, facts.quarterWeekDay);
  view.setProgress(facts.dayOfYear);
  // moveTo updates the held dates and may throw ConversionError, after which the labels above stay
  // written and the headings below are not.
  for (const CalendarSetting& setting : calendars.moveTo(facts.calendars)) applySetting(setting, view);
  view.setLabelText(SheetLabel::Label3, facts.calendars[0].heading);
  view.setLabelText(SheetLabel::Label4, facts.calendars[1].heading);
}

void applyDaySheet(const DaySheet& sheet, SheetState& state, DaySheetView& view) {
  view.clearOccasions();
  view.addOccasions(sheet.occasions.rows());
  // The list is refilled before this check, so a sheet that failed still shows the rows it
  // gathered.
  if (sheet.end == RefreshEnd::AtConversionError) throw ConversionError(sheet.error.value_or(""));
  if (sheet.end == RefreshEnd::SilentNothingDue) return;
  // Only the first complete refresh sets the heading; later ones keep the window it showed.
  if (state.yearStart == 0) view.setLabelText(SheetLabel::Label1, sheet.heading());
  if (sheet.showsNames()) view.setLabelText(SheetLabel::Label2, sheet.namesLabel());
  state.yearStart = sheet.facts.yearStart;
  // Created once, from the first complete refresh's date; later refreshes move these held dates.
  if (!state.calendars) state.calendars.emplace(sheet.facts.date);
  showDayFacts(sheet.facts, *state.calendars, view);
}

void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view) {
  applyDaySheet(buildDaySheet(shown, sources, mode), state, view);
}

}  // namespace zdarki
