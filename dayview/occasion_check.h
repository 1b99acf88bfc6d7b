#pragma once
// The rules by which one occasion line is checked, shared by zdarki-sheet --check and by
// the writer that adds lines to the occasions file (which refuses a line they flag): a
// field the window stops at or reads as another value, a line too short to be an
// occasion, a "!!!" beyond the characters shown.
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

struct LineProblem {
  // The field the problem lies in, "year", "month", "day" or "description"; "" for the
  // line as a whole.
  std::string field;
  std::string message;
  friend bool operator==(const LineProblem&, const LineProblem&) = default;
};

// The problems of one line after the first, as the program's text without its line end.
// An empty line has none: the window passes it over, as an editor's spacing.
std::vector<LineProblem> occasionLineProblems(std::string_view line);

}  // namespace zdarki
