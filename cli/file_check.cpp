#include "file_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "dayview/conversion.h"
#include "dayview/names.h"
#include "dayview/occasions.h"
#include "dayview/tables.h"
#include "dayview/text_file.h"
#include "line_numbers.h"
#include "screen_text.h"

namespace zdarki {
namespace {

constexpr std::size_t kShortestOccasionLine = 13;
constexpr int kLeapYear = 2000;  // has every day of the year, 29 February too

struct OccasionField {
  const char* name;
  std::size_t start, width;
  int OccasionFields::*value;
};
constexpr std::array<OccasionField, 3> kOccasionFields = {{
    {"year", 0, 4, &OccasionFields::year},
    {"month", 5, 2, &OccasionFields::month},
    {"day", 8, 2, &OccasionFields::day},
}};

// What the window makes of one field written as `text`: the occasion reader is given a
// line holding that field alone, so its limits are the ones that apply.
int valueTheWindowReads(const OccasionField& field, std::string_view text) {
  std::string probe = "0000.00.00 ";
  probe.replace(field.start, field.width, text);
  return readOccasionFields(probe).*field.value;
}

void checkOccasionField(const OccasionField& field, std::string_view line, int lineNumber,
                        std::vector<Problem>& problems) {
  const std::string_view text = line.substr(field.start, field.width);
  try {
    const std::int32_t written = parseIntField(text);
    const int read = valueTheWindowReads(field, text);
    if (read != written) {
      problems.push_back({lineNumber, std::string(field.name) + " " + std::to_string(written) + " is read as " +
                                          std::to_string(read)});
    }
  } catch (const ConversionError& error) {
    problems.push_back({lineNumber, error.what()});
  }
}

void checkWindowLine(std::string_view line, std::vector<Problem>& problems) {
  try {
    const std::int32_t window = readWindowDays(line);
    if (window < 0) problems.push_back({1, "a window of " + std::to_string(window) + " days lists nothing"});
  } catch (const ConversionError& error) {
    problems.push_back({1, error.what()});
  }
}

// A lone line feed does not end a line for the program: the editor's lines up to the
// next CR are one line (or one names text) to it. A line feed that ends the file joins
// nothing.
void checkLoneLineFeeds(std::string_view part, bool endsTheFile, int lineNumber, std::vector<Problem>& problems) {
  if (endsTheFile && !part.empty() && part.back() == '\n') part.remove_suffix(1);
  const auto feeds = std::count(part.begin(), part.end(), '\n');
  if (feeds == 0) return;
  problems.push_back({lineNumber, "lines " + std::to_string(lineNumber) + "-" + std::to_string(lineNumber + feeds) +
                                      " are read as one line: a line feed alone does not end a line"});
}

// Text after a Ctrl-Z is never read; a Ctrl-Z at the very end (or before blanks only) is harmless.
void checkEndOfFileMark(std::string_view bytes, const LineNumbers& lines, std::vector<Problem>& problems) {
  const std::size_t mark = bytes.find(kEndOfFileMark);
  if (mark == std::string_view::npos) return;
  const std::string_view rest = bytes.substr(mark + 1);
  const bool hidesText = std::any_of(rest.begin(), rest.end(), [](char ch) {
    return static_cast<unsigned char>(ch) > 32 && ch != kEndOfFileMark;
  });
  if (hidesText) problems.push_back({lines.lineOf(mark), "a Ctrl-Z ends the file here: the text after it is never read"});
}

std::string dayAndMonth(int month, int day) { return std::to_string(day) + " " + monthGenitive(month); }

// The whole-file problems go after the problems of single lines.
void sortByLine(std::vector<Problem>& problems) {
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    return a.line != 0 && (b.line == 0 || a.line < b.line);
  });
}

struct NamesChecker {
  explicit NamesChecker(std::string_view fileBytes) : bytes(fileBytes), lines(fileBytes) {}

  std::string_view bytes;
  LineNumbers lines;
  std::map<std::pair<int, int>, int> firstRecordLine;  // (month, day) -> line
  std::vector<Problem> problems;

  // The message is appended piece by piece: GCC 12 takes `"'" + std::string(...)` for an
  // overlapping copy (-Wrestrict).
  void checkNumber(std::string_view text, const std::optional<std::int32_t>& value, int line) {
    if (value) return;
    std::string message = "'";
    message += text;
    message += "' is not a whole number: the record matches no date";
    problems.push_back({line, std::move(message)});
  }

  void checkRecord(const NamesRecord& record) {
    const int line = lines.lineOf(offsetIn(bytes, record.monthText));
    checkNumber(record.monthText, record.month, line);
    checkNumber(record.dayText, record.day, line);
    const bool endsTheFile = offsetIn(bytes, record.names) + record.names.size() == visibleText(bytes).size();
    checkLoneLineFeeds(record.names, endsTheFile, line, problems);
    if (!record.month || !record.day) return;
    if (!isValidDate(kLeapYear, *record.month, *record.day)) {
      problems.push_back({line, "month " + std::to_string(*record.month) + ", day " + std::to_string(*record.day) +
                                    " is no date: the record matches no date"});
      return;
    }
    if (namesDisplayText(record.names).empty()) problems.push_back({line, "the record names nobody"});
    const auto [first, isFirst] = firstRecordLine.try_emplace({*record.month, *record.day}, line);
    if (!isFirst) {
      problems.push_back({line, "a second record for " + dayAndMonth(*record.month, *record.day) +
                                    ": only the one on line " + std::to_string(first->second) + " is shown"});
    }
  }

  void checkEveryDayHasARecord() {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= daysInMonth(kLeapYear, month); ++day) {
        if (!firstRecordLine.contains({month, day})) problems.push_back({0, "no record for " + dayAndMonth(month, day)});
      }
    }
  }
};

}  // namespace

std::vector<Problem> checkOccasionsFile(std::string_view bytes) {
  std::vector<Problem> problems;
  const LineNumbers lines(bytes);
  LineReader reader(bytes);
  const std::string_view firstLine = reader.readLine();
  checkWindowLine(firstLine, problems);
  checkLoneLineFeeds(firstLine, reader.atEnd(), 1, problems);
  while (!reader.atEnd()) {
    const int lineNumber = lines.lineOf(reader.offset());
    const std::string_view line = reader.readLine();
    checkLoneLineFeeds(line, reader.atEnd(), lineNumber, problems);
    if (line.empty()) continue;
    if (line.size() < kShortestOccasionLine) {
      problems.push_back({lineNumber, "a line of " + std::to_string(line.size()) +
                                          " characters is passed over: an occasion takes at least 13"});
      continue;
    }
    for (const OccasionField& field : kOccasionFields) checkOccasionField(field, line, lineNumber, problems);
  }
  checkEndOfFileMark(bytes, lines, problems);
  sortByLine(problems);
  return problems;
}

std::vector<Problem> checkNamesFile(std::string_view bytes) {
  NamesChecker checker(bytes);
  NamesReader reader(bytes);
  while (!reader.atEnd()) {
    const NamesRecord record = reader.next();
    if (record.monthText.empty()) break;  // only blanks and line ends were left
    checker.checkRecord(record);
  }
  checkEndOfFileMark(bytes, checker.lines, checker.problems);
  checker.checkEveryDayHasARecord();
  sortByLine(checker.problems);
  return checker.problems;
}

std::string problemLine(const std::string& fileName, const Problem& problem) {
  const std::string place = problem.line == 0 ? fileName : fileName + ":" + std::to_string(problem.line);
  return place + ": " + screenText(problem.message);
}

}  // namespace zdarki
