#pragma once
// The narrow interface through which a day sheet is applied to a widget set: the window, or
// a test's recorder. The view only shows what it is given: the day sheet asks it nothing.
// All texts are UTF-8; a CR in a label text starts a new line.
#include <span>
#include <string>

#include "day_facts.h"
#include "occasion_row.h"

namespace zdarki {

// The labels of the day sheet, by the names the window gives them.
enum class SheetLabel {
  Label1,   // heading of the occasions list
  Label2,   // today's names
  Label3,   // month and year of the first calendar
  Label4,   // month and year of the second calendar
  Label5,   // the date in words
  Label6,   // the weekday
  label7,   // the zodiac sign's symbol character
  Label8,   // the sign's range
  Label9,   // quarter, week and day of the year
  Label10,  // the sign's name
  Label11,  // the season's range
  Label12,  // the season's name
};

class DaySheetView {
 public:
  virtual ~DaySheetView() = default;

  virtual void clearOccasions() = 0;
  // Rows come in the order the list shows them (the refresh sorts them); the view appends.
  virtual void addOccasion(const OccasionRow& row) = 0;
  // All the rows of one refresh at once; a view may take them in one step.
  virtual void addOccasions(std::span<const OccasionRow> rows) {
    for (const OccasionRow& row : rows) addOccasion(row);
  }

  virtual void setLabelText(SheetLabel label, const std::string& text) = 0;
  virtual void setProgress(int position) = 0;

  // The month calendars keep the setter rules of CalendarDate (calendar_date.h): the day
  // sheet keeps the dates they hold (SheetCalendars) and never asks the view for them.
  virtual void setCalendarYear(SheetCalendar calendar, int year) = 0;
  virtual void setCalendarMonth(SheetCalendar calendar, int month) = 0;
  virtual void setCalendarDay(SheetCalendar calendar, int day) = 0;
};

}  // namespace zdarki
