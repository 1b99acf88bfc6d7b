#pragma once
// A view that keeps every call that changes it, in order, and otherwise records the sheet
// as SheetRecord does: "clear", "row 04 dni", "Label1", "progress 355", and the calendar
// setters as "1Y2024" (calendar, element, value), ignored calls too.
#include <string>
#include <vector>

#include "tests/support/sheet_record.h"

namespace zdarki::testing {

class CallLog : public SheetRecord {
 public:
  using SheetRecord::SheetRecord;
  void clearOccasions() override {
    calls.push_back("clear");
    SheetRecord::clearOccasions();
  }
  void addOccasion(const OccasionRow& row) override {
    calls.push_back("row " + row.caption());
    SheetRecord::addOccasion(row);
  }
  void setLabelText(SheetLabel label, const std::string& text) override {
    static const char* const kNames[] = {"Label1", "Label2", "Label3", "Label4",  "Label5",  "Label6",
                                         "label7", "Label8", "Label9", "Label10", "Label11", "Label12"};
    calls.push_back(kNames[static_cast<int>(label)]);
    SheetRecord::setLabelText(label, text);
  }
  void setProgress(int position) override {
    calls.push_back("progress " + std::to_string(position));
    SheetRecord::setProgress(position);
  }
  void setCalendarYear(SheetCalendar c, int year) override {
    logCalendar(c, 'Y', year);
    SheetRecord::setCalendarYear(c, year);
  }
  void setCalendarMonth(SheetCalendar c, int month) override {
    logCalendar(c, 'M', month);
    SheetRecord::setCalendarMonth(c, month);
  }
  void setCalendarDay(SheetCalendar c, int day) override {
    logCalendar(c, 'D', day);
    SheetRecord::setCalendarDay(c, day);
  }

  std::vector<std::string> calls;          // every call
  std::vector<std::string> calendarCalls;  // the calendar setters alone

 private:
  void logCalendar(SheetCalendar c, char element, int value) {
    const std::string call =
        (c == SheetCalendar::Calendar1 ? "1" : "2") + std::string(1, element) + std::to_string(value);
    calls.push_back(call);
    calendarCalls.push_back(call);
  }
};

}  // namespace zdarki::testing
