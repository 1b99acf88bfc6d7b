#pragma once
// A view that keeps everything a refresh wrote: the rows, the last text of each label,
// the progress and the two calendars, and the order in which the labels were written.
// Tests and benchmarks read it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dayview/calendar_date.h"
#include "dayview/view.h"

namespace zdarki {

class SheetRecord : public DaySheetView {
 public:
  // The calendars hold `today` until a refresh moves them, as a new window's calendars do.
  explicit SheetRecord(std::chrono::year_month_day today)
      : calendars_{CalendarDate(today), CalendarDate(today)} {}

  void clearOccasions() override { rows.clear(); }
  void addOccasion(const OccasionRow& row) override { rows.push_back(row); }
  int occasionCount() const { return static_cast<int>(rows.size()); }

  void setLabelText(SheetLabel label, const std::string& text) override {
    labels_[static_cast<std::size_t>(label)] = text;
    labelOrder.push_back(label);
  }
  void setProgress(int position) override { progress = position; }

  void setCalendarYear(SheetCalendar c, int year) override { calendar(c).setYear(year); }
  void setCalendarMonth(SheetCalendar c, int month) override { calendar(c).setMonth(month); }
  void setCalendarDay(SheetCalendar c, int day) override { calendar(c).setDay(day); }
  int calendarYear(SheetCalendar c) const { return calendar(c).year(); }
  int calendarMonth(SheetCalendar c) const { return calendar(c).month(); }
  int calendarDay(SheetCalendar c) const { return calendar(c).day(); }

  const std::optional<std::string>& label(SheetLabel which) const {
    return labels_[static_cast<std::size_t>(which)];
  }
  const CalendarDate& calendar(SheetCalendar c) const { return calendars_[static_cast<std::size_t>(c)]; }

  std::vector<OccasionRow> rows;
  std::optional<int> progress;
  std::vector<SheetLabel> labelOrder;  // every label write, in order

 private:
  CalendarDate& calendar(SheetCalendar c) { return calendars_[static_cast<std::size_t>(c)]; }
  std::array<std::optional<std::string>, 12> labels_;
  std::array<CalendarDate, 2> calendars_;
};

// A label's last text, or "(unset)" for a label no refresh wrote.
inline std::string labelText(const SheetRecord& sheet, SheetLabel label) {
  return sheet.label(label) ? *sheet.label(label) : "(unset)";
}

}  // namespace zdarki
