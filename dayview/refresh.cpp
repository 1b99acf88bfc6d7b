#include "refresh.h"

#include "conversion.h"

namespace zdarki {
namespace {

// A calendar still holding 29 February cannot take a common year: it steps to the 1st of
// its month first, so that a jump from 29 February into another year does not fail.
void keepDayValidInYear(SheetCalendar calendar, int year, DaySheetView& view) {
  if (view.calendarDay(calendar) > daysInMonth(asYear(year) / asMonth(view.calendarMonth(calendar)))) {
    view.setCalendarDay(calendar, 1);
  }
}

// The calendars go to the shown date and to the first of the month after it, through the
// setters one element at a time, in an order in which every date passed through exists.
void moveCalendars(std::chrono::year_month_day shown, DaySheetView& view) {
  using enum SheetCalendar;
  keepDayValidInYear(Calendar1, numberOf(shown.year()), view);
  view.setCalendarYear(Calendar1, numberOf(shown.year()));
  keepDayValidInYear(Calendar2, view.calendarYear(Calendar1), view);
  view.setCalendarYear(Calendar2, view.calendarYear(Calendar1));
  // The day goes to 1 before the month changes, so every date passed through exists.
  view.setCalendarDay(Calendar1, 1);
  view.setCalendarMonth(Calendar1, numberOf(shown.month()));
  view.setCalendarDay(Calendar1, numberOf(shown.day()));
  view.setCalendarDay(Calendar2, 1);
  const std::chrono::year_month_day second = secondCalendarDate(shown);
  view.setCalendarMonth(Calendar2, numberOf(second.month()));
  const int secondYear = numberOf(second.year());
  if (secondYear != view.calendarYear(Calendar2)) view.setCalendarYear(Calendar2, secondYear);
}

// The headings are written as the calendars hold their dates after the move.
std::string headingReadBack(SheetCalendar calendar, const DaySheetView& view) {
  return calendarHeading(asYear(view.calendarYear(calendar)) / asMonth(view.calendarMonth(calendar)));
}

}  // namespace

void showDayFacts(const DayFacts& facts, DaySheetView& view) {
  view.setLabelText(SheetLabel::label7, facts.glyph);
  view.setLabelText(SheetLabel::Label8, facts.signRange);
  view.setLabelText(SheetLabel::Label10, facts.signName);
  view.setLabelText(SheetLabel::Label12, facts.seasonName);
  view.setLabelText(SheetLabel::Label11, facts.seasonRange);
  view.setLabelText(SheetLabel::Label6, facts.weekday);
  view.setLabelText(SheetLabel::Label5, facts.dateInWords);
  view.setLabelText(SheetLabel::Label9, facts.quarterWeekDay);
  view.setProgress(facts.dayOfYear);
  moveCalendars(facts.date, view);
  view.setLabelText(SheetLabel::Label3, headingReadBack(SheetCalendar::Calendar1, view));
  view.setLabelText(SheetLabel::Label4, headingReadBack(SheetCalendar::Calendar2, view));
}

void applyDaySheet(const DaySheet& sheet, SheetState& state, DaySheetView& view) {
  view.clearOccasions();
  view.addOccasions(sheet.occasions.rows());
  if (sheet.end == RefreshEnd::AtConversionError) throw ConversionError(sheet.error.value_or(""));
  if (sheet.end == RefreshEnd::SilentNothingDue) return;
  // Only the first complete refresh sets the heading; later ones keep the window it showed.
  if (state.yearStart == 0) view.setLabelText(SheetLabel::Label1, sheet.heading());
  if (sheet.showsNames()) view.setLabelText(SheetLabel::Label2, sheet.namesLabel());
  state.yearStart = sheet.facts.yearStart;
  showDayFacts(sheet.facts, view);
}

void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view) {
  applyDaySheet(buildDaySheet(shown, sources, mode), state, view);
}

}  // namespace zdarki
