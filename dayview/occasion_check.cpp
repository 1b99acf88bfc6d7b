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
      problems.push_back({field.name, std::string(field.name) + " " + std::to_string(written) +
                                          " is read as " + std::to_string(read)});
    }
  } catch (const ConversionError& error) {
    problems.push_back({field.name, error.message()});
  }
}

// A "!!!" that begins inside the description but ends beyond its 100 shown characters
// does not make the occasion blink.
void checkHiddenUrgency(std::string_view line, std::string_view description,
                        std::vector<LineProblem>& problems) {
  if (shownDescription(description).find("!!!") != std::string_view::npos) return;
  const auto mark = description.find("!!!");
  if (mark == std::string_view::npos) return;
  const auto descriptionStart = static_cast<std::size_t>(description.data() - line.data());
  const std::size_t character = utf8Length(line.substr(0, descriptionStart + mark)) + 1;
  problems.push_back({"description", "the \"!!!\" at character " + std::to_string(character) +
                                         " reaches beyond the " +
                                         std::to_string(kShownDescriptionCharacters) +
                                         " characters shown: the occasion does not blink"});
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A date written with one digit for a month or day, "0000.5.1 Majówka": the same line
// with its fields in their columns, "0000.05.01 Majówka"; "" for a line of another form.
std::string paddedDate(std::string_view line) {
  static constexpr std::size_t kWidths[] = {4, 2, 2};
  std::string padded;
  std::size_t pos = 0;
  for (std::size_t field = 0; field < 3; ++field) {
    const std::size_t start = pos;
    while (pos < line.size() && isDigit(line[pos])) ++pos;
    const std::size_t digits = pos - start;
    if (digits == 0 || digits > kWidths[field] || pos >= line.size()) return "";
    const char separator = line[pos];
    const bool fits =
        field < 2 ? std::string_view(".-/").find(separator) != std::string_view::npos : separator == ' ';
    if (!fits) return "";
    padded.append(kWidths[field] - digits, '0').append(line.substr(start, digits)) += separator;
    ++pos;
  }
  return padded + std::string(line.substr(pos));
}

// Why a field may not stand in its column: a tab before or between the fields counts as
// one character, and a date with one-digit fields shifts the columns after it.
std::string columnHint(std::string_view line) {
  const std::string_view fields = line.substr(0, 11);
  if (fields.find('\t') != std::string_view::npos) {
    return " (a tab before or between the fields counts as one character: the fields stand in fixed columns, "
           "write blanks or zeros, as 0000.05.01)";
  }
  const std::string padded = paddedDate(line);
  if (!padded.empty() && padded != line)
    return " (the fields stand in fixed columns: write \"" + padded + "\")";
  return "";
}

}  // namespace

std::vector<LineProblem> occasionLineProblems(std::string_view line) {
  std::vector<LineProblem> problems;
  if (line.empty()) return problems;
  if (!isOccasionLine(line)) {
    const std::size_t length = utf8Length(line);
    problems.push_back({"", "a line of " + std::to_string(length) +
                                (length == 1 ? " character" : " characters") +
                                " is passed over: an occasion takes at least 13" + columnHint(line)});
    return problems;
  }
  const OccasionColumns columns = occasionColumns(line);
  for (const OccasionField& field : kOccasionFields) checkOccasionField(field, columns, problems);
  if (!problems.empty()) problems.front().message += columnHint(line);
  checkHiddenUrgency(line, columns.description, problems);
  return problems;
}

}  // namespace zdarki
