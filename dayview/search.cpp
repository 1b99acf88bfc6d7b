#include "search.h"

#include "names.h"
#include "tables.h"

namespace zdarki {
namespace {

bool opensName(std::string_view names, std::size_t pos) {
  if (pos == 0) return true;  // the name itself starts the text
  if (pos == 1) return names[0] == ' ';
  return names[pos - 1] == ',';
}

bool closesName(std::string_view names, std::size_t end) { return end == names.size() || names[end] == ','; }

// A malformed record shows its day and month as they stand in the file. The line is appended
// piece by piece: GCC 12 takes `"\r" + std::string(...)` for an overlapping copy (-Wrestrict).
void appendResultLine(std::string& result, const NamesRecord& record) {
  const bool wellFormed = record.month && record.day && *record.month >= 1 && *record.month <= 12;
  result += '\r';
  if (wellFormed) {
    result += std::to_string(*record.day);
    result += ' ';
    result += monthGenitive(*record.month);
  } else {
    result += record.dayText;
    result += ' ';
    result += record.monthText;
  }
}

}  // namespace

bool namesTextHasName(std::string_view names, std::string_view name) {
  if (name.empty()) return false;
  for (auto pos = names.find(name); pos != std::string_view::npos; pos = names.find(name, pos + 1)) {
    if (opensName(names, pos) && closesName(names, pos + name.size())) return true;
  }
  return false;
}

std::string nameDaySearchResult(std::string_view fileBytes, const std::string& name) {
  std::string result = "Imieniny " + name + " w dniach:";
  NamesReader reader(fileBytes);
  int matches = 0;
  while (!reader.atEnd() && matches < kMostSearchResults) {
    const NamesRecord record = reader.next();
    if (!namesTextHasName(record.names, name)) continue;
    appendResultLine(result, record);
    ++matches;
  }
  return result;
}

}  // namespace zdarki
