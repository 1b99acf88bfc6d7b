#pragma once
// Sources of a day sheet that hand out fixed texts, as if read from the two files.
#include <string>

#include "dayview/day_sheet.h"

namespace zdarki {

inline SheetSources sourcesOf(std::string occasions, std::string names) {
  return {[occasions] { return occasions; }, [names] { return names; }};
}

}  // namespace zdarki
