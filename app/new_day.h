#pragma once
// What the window does once the local date is no longer its start date (midnight, a resume
// from suspend, a change of the clock or of the time zone): the start date becomes the new
// today, the shown date stays what the person browsed to, and a window started with a state file
// records the new day, so that a start later that day ends at the gate.
#include "dayview/date.h"
#include "last_run.h"
#include "module_state.h"

namespace zdarki {

// The scroll bar's positions, 0..365 whole days after the start date.
inline constexpr int kLastBrowsePosition = 365;

// Where the scroll bar stands once the start date has moved from `oldStart` to `today`:
// the first position stays first (it shows the new today); any other keeps the date it
// showed, moving by the days that passed, and goes to the first position when that date is
// now in the past, or to the last when the clock went back further than the bar reaches.
int positionForNewToday(DayNumber oldStart, int position, DayNumber today);

// Where the scroll bar stands for the shown date: the days from the start date.
inline int browsePosition(const ModuleState& state) {
  return static_cast<int>(state.shownDate - state.startDate);
}

// Moves state.startDate to the clock's today and, when it changed, the shown date as
// positionForNewToday says, and records the day in the state file of a window started with
// one (the gate's rules: state-file and silent mode). False when the start date is today
// and nothing changed.
bool followTheCalendarDay(ModuleState& state, const Clock& now);

}  // namespace zdarki
