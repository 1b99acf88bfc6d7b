#include "day_sheet.h"

#include <algorithm>
#include <iterator>

#include "conversion.h"
#include "names.h"
#include "occasions.h"

namespace zdarki {
namespace {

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

// The window and the rows due, in caption order; stops at a conversion error.
void scanIntoSheet(TextLineReader reader, DaySheet& sheet, CaptionOrder& rows) {
  sheet.windowDays = readWindowDays(reader.readLine());
  scanOccasionLines(reader, {.shown = sheet.shown, .days = *sheet.windowDays},
                    [&rows](const OccasionRow& row) { rows.add(row); });
}

}  // namespace

SheetSources filesInFolder(const std::string& folder, std::string_view occasionsFileName) {
  return {[path = pathInFolder({.folder = folder, .name = occasionsFileName})] {
            return TextLineReader::ofFile(path);
          },
          [path = pathInFolder({.folder = folder, .name = kNamesFileName})] { return readTextFile(path); }};
}

std::string missingFileMessage(const std::string& currentDir, std::string_view fileName) {
  return ("Brak pliku z danymi:\r" + currentDir + "/").append(fileName);
}

std::string occasionsHeading(int windowDays) {
  return std::string("Zdarki w ciągu najbliższych ") + std::to_string(windowDays) + " dni:";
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

std::vector<OccasionRow> CaptionOrder::inOrder() && {
  std::size_t count = 0;
  for (const auto& rows : byDaysLeft_) count += rows.size();
  std::vector<OccasionRow> ordered;
  ordered.reserve(count);
  for (auto& rows : byDaysLeft_) std::move(rows.begin(), rows.end(), std::back_inserter(ordered));
  return ordered;
}

DaySheet buildDaySheet(DayNumber shown, const SheetSources& sources, RunMode mode) {
  DaySheet sheet;
  sheet.shown = shown;
  CaptionOrder rows;
  try {
    scanIntoSheet(sources.occasions(), sheet, rows);
  } catch (const ConversionError& error) {
    sheet.end = RefreshEnd::AtConversionError;
    sheet.error = error.message();
    sheet.errorLine = error.line;
  }
  sheet.occasions = std::move(rows).inOrder();
  if (sheet.end == RefreshEnd::AtConversionError) return sheet;
  if (sheet.occasions.empty() && mode == RunMode::Silent) {
    sheet.end = RefreshEnd::SilentNothingDue;
    return sheet;
  }
  sheet.facts = dayFactsOf(shown);
  if (auto names = namesOfDay(sources.names(), sheet.facts.date.month() / sheet.facts.date.day())) {
    sheet.names = linesOfLabel(*names);
  }
  sheet.secondCalendar = secondCalendarDate(sheet.facts.date);
  return sheet;
}

}  // namespace zdarki
