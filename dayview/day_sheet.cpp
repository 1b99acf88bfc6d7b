#include "day_sheet.h"

#include <array>

#include "conversion.h"
#include "encoding.h"
#include "names.h"
#include "occasions.h"

namespace zdarki {
namespace {

// Days left lie between 0 and the window, and the window has two characters: at most 99.
constexpr int kMostDaysLeft = 99;

std::vector<std::string> linesOfLabel(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\r'); end != std::string::npos; end = text.find('\r', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The occasions list of the sheet, in file order, and the window; stops at a conversion error.
void scanIntoSheet(std::string_view occasionsFile, DaySheet& sheet) {
  LineReader reader(occasionsFile);
  sheet.windowDays = readWindowDays(reader.readLine());
  scanOccasionLines(reader, *sheet.windowDays, sheet.shown,
                    [&sheet](const OccasionRow& row) { sheet.occasions.push_back(row); });
}

}  // namespace

SheetSources filesInFolder(const std::string& folder, const std::string& occasionsFileName) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  return {[path = prefix + occasionsFileName] { return readFile(path); },
          [path = prefix + "imiona.txt"] { return readFile(path); }};
}

std::string missingFileMessage(const std::string& currentDir, const std::string& fileName) {
  return "Brak pliku z danymi:\r" + currentDir + "/" + fileName;
}

std::string occasionsHeading(int windowDays) {
  return utf8ToCp1250("Zdarki w ciągu najbliższych ") + std::to_string(windowDays) + " dni:";
}

std::string DaySheet::heading() const { return occasionsHeading(windowDays.value_or(0)); }

std::string DaySheet::namesLabel() const {
  std::string text;
  if (!names) return text;
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (i > 0) text += '\r';
    text += (*names)[i];
  }
  return text;
}

void sortInCaptionOrder(std::vector<OccasionRow>& rows) {
  // A counting sort: stable, and one move of each row, however many rows are due. The order
  // of days left is the order of the captions' texts, which have two digits up to 99.
  std::array<std::size_t, kMostDaysLeft + 2> start{};
  for (const OccasionRow& row : rows) ++start[static_cast<std::size_t>(row.daysLeft) + 1];
  for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<OccasionRow> sorted(rows.size());
  for (OccasionRow& row : rows) sorted[start[static_cast<std::size_t>(row.daysLeft)]++] = std::move(row);
  rows = std::move(sorted);
}

DaySheet buildDaySheet(DayNumber shown, const SheetSources& sources, RunMode mode) {
  DaySheet sheet;
  sheet.shown = shown;
  try {
    const FileBytes occasionsFile = sources.occasions();
    scanIntoSheet(occasionsFile, sheet);
  } catch (const ConversionError& error) {
    sheet.end = RefreshEnd::AtConversionError;
    sheet.error = error.what();
  }
  sortInCaptionOrder(sheet.occasions);
  if (sheet.end == RefreshEnd::AtConversionError) return sheet;
  if (sheet.occasions.empty() && mode == RunMode::Silent) {
    sheet.end = RefreshEnd::SilentNothingDue;
    return sheet;
  }
  sheet.facts = dayFactsOf(shown);
  if (auto names = namesOfDay(sources.names(), sheet.facts.date.month, sheet.facts.date.day)) {
    sheet.names = linesOfLabel(*names);
  }
  sheet.secondCalendar = secondCalendarDate(sheet.facts.date);
  return sheet;
}

}  // namespace zdarki
