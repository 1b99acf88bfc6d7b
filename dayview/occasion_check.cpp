#include "occasion_check.h"

#include <array>

#include "conversion.h"
#include "encoding.h"
#include "occasions.h"

namespace zdarki {
namespace {

struct OccasionField {
  const char* name;
  std::string_view OccasionColumns::*column;
  int OccasionFields::*value;
};
constexpr std::array<OccasionField, 3> kOccasionFields = {{
    {"year", &OccasionColumns::year, &OccasionFields::year},
    {"month", &OccasionColumns::month, &OccasionFields::month},
    {"day", &OccasionColumns::day, &OccasionFields::day},
}};

// What the window makes of one field written as `text`: the occasion reader is given
// columns holding that field alone, so its limits are the ones that apply.
int valueTheWindowReads(const OccasionField& field, std::string_view text) {
  OccasionColumns probe{"0", "0", "0", ""};
  probe.*field.column = text;
  return readOccasionFields(probe).*field.value;
}

void checkOccasionField(const OccasionField& field, const OccasionColumns& columns,
                        std::vector<LineProblem>& problems) {
  const std::string_view text = columns.*field.column;
  try {
    const std::int32_t written = parseIntField(text);
    const int read = valueTheWindowReads(field, text);
    if (read != written) {
      problems.push_back({field.name, std::string(field.name) + " " + std::to_string(written) + " is read as " +
                                          std::to_string(read)});
    }
  } catch (const ConversionError& error) {
    problems.push_back({field.name, error.what()});
  }
}

// A "!!!" that begins inside the description but ends beyond its 100 shown characters
// does not make the occasion blink.
void checkHiddenUrgency(std::string_view line, std::string_view description, std::vector<LineProblem>& problems) {
  if (shownDescription(description).find("!!!") != std::string_view::npos) return;
  const auto mark = description.find("!!!");
  if (mark == std::string_view::npos) return;
  const auto descriptionStart = static_cast<std::size_t>(description.data() - line.data());
  const std::size_t character = utf8Length(line.substr(0, descriptionStart + mark)) + 1;
  problems.push_back({"description", "the \"!!!\" at character " + std::to_string(character) +
                                         " reaches beyond the " + std::to_string(kShownDescriptionCharacters) +
                                         " characters shown: the occasion does not blink"});
}

}  // namespace

std::vector<LineProblem> occasionLineProblems(std::string_view line) {
  std::vector<LineProblem> problems;
  if (line.empty()) return problems;
  if (!isOccasionLine(line)) {
    problems.push_back({"", "a line of " + std::to_string(utf8Length(line)) +
                                " characters is passed over: an occasion takes at least 13"});
    return problems;
  }
  const OccasionColumns columns = occasionColumns(line);
  for (const OccasionField& field : kOccasionFields) checkOccasionField(field, columns, problems);
  checkHiddenUrgency(line, columns.description, problems);
  return problems;
}

}  // namespace zdarki
