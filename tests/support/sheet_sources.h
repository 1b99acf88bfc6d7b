#pragma once
// Sources of a day sheet that hand out fixed texts, as if read from the files.
#include <string>

#include "dayview/day_sheet.h"

namespace zdarki {

inline SheetSources sourcesOf(std::string occasions, std::string names) {
  return {[occasions] { return occasions; }, [names] { return names; }};
}

// With a holidays file too (its bytes as read).
inline SheetSources sourcesOf(std::string occasions, std::string names, std::string holidays) {
  SheetSources sources = sourcesOf(std::move(occasions), std::move(names));
  sources.holidays = [holidays] { return FileBytes(holidays); };
  return sources;
}

}  // namespace zdarki
