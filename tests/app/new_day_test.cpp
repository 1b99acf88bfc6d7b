#include "app/new_day.h"

#include <gtest/gtest.h>

#include <string>

#include "../temporary_folder.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

constexpr DayNumber kStart = 45646;  // 20 December 2024

TEST(PositionForNewToday, KeepsTheShownDateOrGoesToTheFirstPositionWhenItIsPast) {
  struct Case {
    int position;
    DayNumber today;
    int expected;
  };
  const Case cases[] = {
      {0, kStart + 1, 0},                            // at the first position: the new today
      {0, kStart + 2, 0},                            // a resume two days later
      {0, kStart - 1, 0},                            // the clock set back a day
      {5, kStart + 1, 4},                            // browsing: the shown date stays
      {5, kStart + 2, 3},       {5, kStart + 5, 0},  // the shown date is today now
      {5, kStart + 6, 0},                            // the shown date is in the past
      {365, kStart + 1, 364},   {1, kStart + 400, 0},
      {5, kStart - 3, 8},      // the clock went back: the shown date still stays
      {364, kStart - 2, 365},  // beyond the bar's last position
      {300, kStart - 200, 365},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(positionForNewToday(kStart, c.position, c.today), c.expected)
        << "position " << c.position << ", " << c.today - kStart << " days";
  }
}

class FollowTheCalendarDay : public InTemporaryFolder {};

TEST_F(FollowTheCalendarDay, MovesTheStartDateAndRecordsTheDayOnlyForAWindowStartedWithAStateFile) {
  struct Case {
    RunMode mode;
    const char* stateFile;
    bool recorded;
  };
  const Case cases[] = {
      {RunMode::StateFile, "stan", true},
      {RunMode::Silent, "stan", true},
      {RunMode::Silent, "", false},  // "/O" alone: no file
      {RunMode::Normal, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stateFile);
    write("stan", "45646\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n");
    const std::string before = readFileBytes("stan");
    ModuleState state;
    state.runMode = c.mode;
    state.stateFilePath = c.stateFile;
    state.startDate = kStart;
    state.shownDate = kStart + 3;  // browsed three days on
    double clock = kStart + 0.9;   // the same day: nothing changes, nothing is written
    const Clock now = [&clock] { return clock; };
    EXPECT_FALSE(followTheCalendarDay(state, now));
    EXPECT_EQ(state.startDate, kStart);
    EXPECT_EQ(state.shownDate, kStart + 3);
    EXPECT_EQ(readFileBytes("stan"), before);

    clock = kStart + 1 + 1.0 / 86400;  // one second past midnight
    EXPECT_TRUE(followTheCalendarDay(state, now));
    EXPECT_EQ(state.startDate, kStart + 1);
    EXPECT_EQ(state.shownDate, kStart + 3);  // the date browsed to stays shown
    EXPECT_EQ(browsePosition(state), 2);
    EXPECT_EQ(readFileBytes("stan"),
              c.recorded ? "45647\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n" : before);
    EXPECT_FALSE(followTheCalendarDay(state, now));  // once per day
  }
}

}  // namespace
}  // namespace zdarki
