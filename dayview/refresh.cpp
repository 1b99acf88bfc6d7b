#include "refresh.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

#include "conversion.h"
#include "day_facts.h"
#include "encoding.h"
#include "names.h"
#include "occasions.h"
#include "text_file.h"

namespace zdarki {

SheetSources filesInFolder(const std::string& folder, const std::string& occasionsFileName) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  return {[path = prefix + occasionsFileName] { return readTextFile(path); },
          [path = prefix + "imiona.txt"] { return readTextFile(path); }};
}

std::string occasionsHeading(int windowDays) {
  return utf8ToCp1250("Zdarki w ciągu najbliższych ") + std::to_string(windowDays) + " dni:";
}

namespace {

// The scan yields rows in file order; handing them to the view already in caption order
// keeps each insertion at the end of the list, however many rows are due. On a conversion
// error the rows found before it still reach the view.
int scanOccasionsInCaptionOrder(std::string_view occasionsFile, DayNumber shown, DaySheetView& view) {
  // A deque keeps each row where it was put, and the sort moves only row numbers: a large
  // file can have tens of thousands of rows due.
  std::deque<OccasionRow> rows;
  const auto handOver = [&rows, &view] {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&rows](std::size_t a, std::size_t b) { return rows[a].caption < rows[b].caption; });
    for (const std::size_t row : order) view.addOccasion(rows[row]);
  };
  int windowDays = 0;
  try {
    windowDays = scanOccasions(occasionsFile, shown, [&rows](const OccasionRow& row) { rows.push_back(row); });
  } catch (const ConversionError&) {
    handOver();
    throw;
  }
  handOver();
  return windowDays;
}

}  // namespace

void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view) {
  view.clearOccasions();
  const CivilDate date = decodeDate(shown);
  const FileBytes occasionsFile = sources.occasions();
  const int windowDays = scanOccasionsInCaptionOrder(occasionsFile, shown, view);

  if (view.occasionCount() == 0 && mode == RunMode::Silent) return;
  // Only the first full refresh sets the heading; later ones keep the window it showed.
  if (state.yearStart == 0) view.setLabelText(SheetLabel::Label1, occasionsHeading(windowDays));

  if (auto names = namesOfDay(sources.names(), date.month, date.day)) {
    view.setLabelText(SheetLabel::Label2, *names);
  }
  showDayFacts(shown, state.yearStart, view);
}

}  // namespace zdarki
