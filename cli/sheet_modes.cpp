#include "sheet_modes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "day_sheet.h"
#include "dayview/encoding.h"
#include "dayview/text_file.h"
#include "file_check.h"
#include "name_days.h"
#include "screen_text.h"
#include "sheet_json.h"
#include "sheet_text.h"

namespace zdarki {
namespace {

DayNumber shownDate(const SheetRequest& request, DayNumber today) {
  return request.date ? encodeDate(request.date->year, request.date->month, request.date->day) : today;
}

// The file as the user named it: "zdarki.txt" in the current folder, "DIR/zdarki.txt" otherwise.
std::string pathInFolder(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return fileName;
  return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

std::vector<Problem> checkFile(const std::string& path, std::vector<Problem> (*check)(std::string_view),
                               const char* whenMissing) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {{0, whenMissing}};
  return check(readFileBytes(path));
}

std::string problemCount(std::size_t count, const std::string& fileName) {
  return std::to_string(count) + " in " + fileName;
}

}  // namespace

int printDaySheet(const SheetRequest& request, DayNumber today, Terminal terminal) {
  const DayNumber shown = shownDate(request, today);
  const PrintedSheet printed = daySheetOf(shown, request.folder);
  if (request.json) {
    writeDaySheetJson(printed, terminal.out);
  } else {
    if (!printed.occasionsFileMissing) terminal.out << daySheetText(printed, {terminal.colour});
    if (printed.error) terminal.err << "zdarki-sheet: " << screenText(*printed.error) << "\n";
  }
  return printed.error ? 1 : 0;
}

int printCheck(const SheetRequest& request, Terminal terminal) {
  const std::string occasionsPath = pathInFolder(request.folder, "zdarki.txt");
  const std::string namesPath = pathInFolder(request.folder, "imiona.txt");
  const auto occasionsProblems =
      checkFile(occasionsPath, checkOccasionsFile, "no such file: the window does not start without it");
  const auto namesProblems = checkFile(namesPath, checkNamesFile, "no such file: the window shows no names");
  for (const Problem& problem : occasionsProblems) terminal.out << problemLine(occasionsPath, problem) << "\n";
  for (const Problem& problem : namesProblems) terminal.out << problemLine(namesPath, problem) << "\n";
  terminal.out << "problems: " << problemCount(occasionsProblems.size(), occasionsPath) << ", "
               << problemCount(namesProblems.size(), namesPath) << "\n";
  return occasionsProblems.empty() && namesProblems.empty() ? 0 : 1;
}

int printNameDays(const SheetRequest& request, DayNumber today, Terminal terminal) {
  const std::string namesFile = readFileBytes(pathInFolder(request.folder, "imiona.txt"));
  const auto days = nameDaysOf(namesFile, utf8ToCp1250(request.name), shownDate(request, today));
  if (request.json) {
    writeNameDaysJson(request.name, days, terminal.out);
    return 0;
  }
  // The window's search result begins the same way: "Imieniny <name> w dniach:".
  terminal.out << "Imieniny " << request.name << " w dniach:\n";
  std::size_t dateWidth = 0, weekdayWidth = 0;
  for (const NameDay& day : days) {
    dateWidth = std::max(dateWidth, day.dateText.size());
    weekdayWidth = std::max(weekdayWidth, day.weekday.size());
  }
  for (const NameDay& day : days) {
    const std::string line = day.dateText + std::string(dateWidth - day.dateText.size() + 2, ' ') + day.weekday +
                             std::string(weekdayWidth - day.weekday.size() + 2, ' ');
    char daysLeft[24];
    std::snprintf(daysLeft, sizeof daysLeft, "%4d dni  ", day.daysLeft);
    terminal.out << screenText(line) << daysLeft << namesInOneLine(day.names) << "\n";
  }
  return 0;
}

}  // namespace zdarki
