#include "refresh.h"

#include "day_facts.h"
#include "encoding.h"
#include "names.h"
#include "occasions.h"
#include "text_file.h"

namespace zdarki {

SheetSources filesInFolder(const std::string& folder, const std::string& occasionsFileName) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  return {[path = prefix + occasionsFileName] { return readFileBytes(path); },
          [path = prefix + "imiona.txt"] { return readFileBytes(path); }};
}

std::string occasionsHeading(int windowDays) {
  return utf8ToCp1250("Zdarki w ciągu najbliższych ") + std::to_string(windowDays) + " dni:";
}

void wyswietlanie(DayNumber shown, const SheetSources& sources, RunMode mode, SheetState& state,
                  DaySheetView& view) {
  view.clearOccasions();
  const CivilDate date = decodeDate(shown);
  const std::string occasionsFile = sources.occasions();
  const int windowDays =
      scanOccasions(occasionsFile, shown, [&view](const OccasionRow& row) { view.addOccasion(row); });

  if (view.occasionCount() == 0 && mode == RunMode::Silent) return;
  // Only the first full refresh sets the heading; later ones keep the window it showed.
  if (state.yearStart == 0) view.setLabelText(SheetLabel::Label1, occasionsHeading(windowDays));

  if (auto names = namesOfDay(sources.names(), date.month, date.day)) {
    view.setLabelText(SheetLabel::Label2, *names);
  }
  showDayFacts(shown, state.yearStart, view);
}

}  // namespace zdarki
