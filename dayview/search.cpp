#include "search.h"

#include <algorithm>

#include "date.h"
#include "name_forms.h"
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
    result += monthGenitive(asMonth(*record.month));
  } else {
    result += record.dayText;
    result += ' ';
    result += record.monthText;
  }
}

// "Imieniny <name> w dniach:" and a line for each record whose names text passes `holds`,
// in file order, at most kMostSearchResults of them.
template <typename Holds>
std::string searchResult(std::string_view fileBytes, const std::string& name, Holds holds) {
  std::string result = "Imieniny " + name + " w dniach:";
  NamesReader reader(fileBytes);
  int matches = 0;
  while (!reader.atEnd() && matches < kMostSearchResults) {
    const NamesRecord record = reader.next();
    if (!holds(std::string_view(record.names))) continue;
    appendResultLine(result, record);
    ++matches;
  }
  return result;
}

// Blanks typed before or after a name are no part of it.
std::string_view withoutSurroundingBlanks(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool namesTextHasName(std::string_view names, std::string_view name) {
  if (name.empty()) return false;
  for (auto pos = names.find(name); pos != std::string_view::npos; pos = names.find(name, pos + 1)) {
    if (opensName(names, pos) && closesName(names, pos + name.size())) return true;
  }
  return false;
}

bool namesTextHasAnyForm(std::string_view names, const std::vector<std::string>& foldedForms) {
  while (!names.empty() && static_cast<unsigned char>(names.front()) <= 32) names.remove_prefix(1);
  const std::string folded = foldName(names);
  return std::any_of(foldedForms.begin(), foldedForms.end(),
                     [&folded](const std::string& form) { return namesTextHasName(folded, form); });
}

std::string nameDaySearchResult(std::string_view fileBytes, const std::string& name) {
  return searchResult(fileBytes, name,
                      [&name](std::string_view names) { return namesTextHasName(names, name); });
}

std::string forgivingNameDaySearchResult(std::string_view fileBytes, const std::string& name) {
  std::string strict = nameDaySearchResult(fileBytes, name);
  if (strict.find('\r') != std::string::npos) return strict;
  const std::vector<std::string> forms = genitiveCandidates(withoutSurroundingBlanks(name));
  return searchResult(fileBytes, name,
                      [&forms](std::string_view names) { return namesTextHasAnyForm(names, forms); });
}

}  // namespace zdarki
