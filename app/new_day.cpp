#include "new_day.h"

#include <algorithm>

#include "clock.h"

namespace zdarki {

int positionForNewToday(DayNumber oldStart, int position, DayNumber today) {
  if (position == 0) return 0;
  // oldStart + position is the date shown; both day numbers lie within 0..2^31, so the
  // difference fits an int64 before it is clamped to the bar's range.
  const long long kept = static_cast<long long>(oldStart) + position - today;
  return static_cast<int>(std::clamp<long long>(kept, 0, kLastBrowsePosition));
}

bool followTheCalendarDay(ModuleState& state, const Clock& now) {
  const DayNumber today = wholeDay(now());
  if (today == state.startDate) return false;
  state.shownDate = today + positionForNewToday(state.startDate, browsePosition(state), today);
  state.startDate = today;
  if (state.runMode != RunMode::Normal) WriteLastRun(state, now);
  return true;
}

}  // namespace zdarki
