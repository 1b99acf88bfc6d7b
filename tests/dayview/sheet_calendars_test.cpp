#include "dayview/sheet_calendars.h"

#include <gtest/gtest.h>

#include "dayview/conversion.h"
#include "dayview/refresh.h"
#include "tests/support/date_print.h"
#include "tests/support/sheet_record.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;

// The calendars a window created on one day and first refreshed for another (a window
// built just before midnight, a clock the tests set): the day sheet's dates and the
// controls' stay the same through every move, and end on the sheet's pages.
TEST(SheetCalendars, KeepTheDatesTheControlsHoldFromTheDayTheyWereCreatedOn) {
  const year_month_day createdOn[] = {2024y / 2 / 29, 2024y / 12 / 31, 2025y / 1 / 31, 2023y / 3 / 31};
  const year_month_day shown[] = {2025y / 3 / 1, 2024y / 3 / 1, 2024y / 2 / 29, 2025y / 12 / 31,
                                  2023y / 4 / 30};
  for (const year_month_day& created : createdOn) {
    for (const year_month_day& first : shown) {
      SCOPED_TRACE(::testing::PrintToString(created) + " -> " + ::testing::PrintToString(first));
      SheetCalendars calendars(created);
      SheetRecord recorder(created);
      const SheetRecord& controls = recorder;
      for (const year_month_day& date : {first, year_month_day{2026y / 2 / 28}}) {
        const DayFacts facts = dayFactsOf(encodeDate(date));
        ASSERT_NO_THROW(showDayFacts(facts, calendars, recorder));
        for (const SheetCalendar which : {SheetCalendar::Calendar1, SheetCalendar::Calendar2}) {
          const auto page = facts.calendars[static_cast<std::size_t>(which)];
          EXPECT_EQ(calendars.held(which), controls.calendar(which).date());
          EXPECT_EQ(calendars.held(which), page.date);
        }
        EXPECT_EQ(labelText(controls, SheetLabel::Label3), facts.calendars[0].heading);
        EXPECT_EQ(labelText(controls, SheetLabel::Label4), facts.calendars[1].heading);
      }
    }
  }
}

// A move that would form no date fails as the control's setter does, and the day sheet
// keeps the dates from before the move: no call of it is taken to have happened.
TEST(SheetCalendars, AFailedMoveKeepsTheDatesFromBeforeIt) {
  SheetCalendars calendars(2024y / 3 / 15);
  // The first calendar reaches 15 December 9999; the second's last call, to the year
  // 10000, fails.
  const std::array<CalendarPage, 2> beyondTheLastYear = {CalendarPage{year_month_day{9999y / 12 / 15}, ""},
                                                         CalendarPage{year_month_day{10000y / 1 / 1}, ""}};
  EXPECT_THROW(calendars.moveTo(beyondTheLastYear), ConversionError);
  EXPECT_EQ(calendars.held(SheetCalendar::Calendar1), 2024y / 3 / 15);
  EXPECT_EQ(calendars.held(SheetCalendar::Calendar2), 2024y / 3 / 15);
}

}  // namespace
}  // namespace zdarki
