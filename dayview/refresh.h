#pragma once
// The refresh of the day sheet for one shown date: the occasions list, its heading, the
// names of the day and the day facts, written through the view in that order.
#include <functional>
#include <string>

#include "date.h"
#include "text_file.h"
#include "view.h"

namespace zdarki {

enum class RunMode : int {
  Silent = 0,     // /O: the program ends without a window when nothing is due
  Normal = 1,     // no state file
  StateFile = 2,  // a state file is named: shown once a day
};

// Where the two files come from; each is read afresh at every refresh.
struct SheetSources {
  std::function<FileBytes()> occasions;
  std::function<FileBytes()> names;
};

// Sources reading "zdarki.txt" and "imiona.txt" in a folder ("" for the current one).
SheetSources filesInFolder(const std::string& folder, const std::string& occasionsFileName = "zdarki.txt");

// What the day sheet keeps from one refresh to the next.
struct SheetState {
  DayNumber yearStart = 0;  // 1 January of the year last shown; 0 before the first full refresh
};

// Throws ConversionError at a malformed field of the occasions file; what was written to
// the view before stays.
void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view);

// The heading of the occasions list for a window of so many days (Windows-1250).
std::string occasionsHeading(int windowDays);

}  // namespace zdarki
