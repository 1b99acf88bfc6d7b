#pragma once
// What the program keeps for the whole run, shared by start-up and the window's handlers.
#include <memory>
#include <string>

#include "dayview/date.h"
#include "dayview/refresh.h"

namespace zdarki {

class GateLock;

struct ModuleState {
  RunMode runMode = RunMode::Normal;
  int soundOn = 0;                // 1 after /S: a sound when the window first appears
  std::string occasionsFileName;  // "zdarki.txt", in the current folder
  std::string stateFileName;      // the last file name of the command line, upper-cased
  std::string stateFilePath;      // the same name as typed: the file system tells case apart
  std::string currentDir;         // set only for the missing-file message
  std::string searchName;         // pre-fills the name-day search
  std::string zodiacGlyphs;
  DayNumber startDate = 0;  // the base of browsing; briefly the state file's number
  DayNumber shownDate = 0;  // the date the sheet shows: the start date and the days browsed
  // Held from the gate's read through the rewrite; shared by the copies start-up makes.
  std::shared_ptr<GateLock> gateLock;
  SheetState sheet;
  int iconPhase = 0;  // which blink icon the minimised window showed last
};

}  // namespace zdarki
