/*
 * Builds a DaySheet for one shown date in a fixed order. The occasions file is scanned first for
 * the window and the rows due; then the holidays file adds its rows and records the lines it could
 * not read. Only when no ConversionError stopped this, and when silent mode still has something to
 * show, are the day facts, the names and the feasts filled in. filesInFolder supplies sources that
 * open their files only when called. namesLabel joins the names and the feasts with CR.
 */
#include "day_sheet.h"

#include <algorithm>
#include <iterator>

#include "conversion.h"
#include "holidays.h"
#include "names.h"
#include "occasions.h"

namespace zdarki {
namespace {

// Splits at every CR and keeps empty pieces: "a\rb\r" gives {"a", "b", ""}, and text without a CR
// gives one line.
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
void scanIntoSheet(TextLineReader reader, DaySheet& sheet) {
  scanOccasionLines(reader, sheet.shown, sheet.windowDays, sheet.occasions);
}

}  // namespace

SheetSources filesInFolder(const std::string& folder, std::string_view occasionsFileName) {
  // Each lambda captures its own path by value, so a file is opened afresh on every call and the
  // folder string need not outlive the sources.
  return {[path = pathInFolder({.folder = folder, .name = occasionsFileName})] {
            return TextLineReader::ofFile(path);
          },
          [path = pathInFolder({.folder = folder, .name = kNamesFileName})] { return readTextFile(path); },
          [path = pathInFolder({.folder = folder, .name = kHolidaysFileName})] { return readFile(path); }};
}

namespace {

HolidaysFile holidaysOf(const SheetSources& sources) {
  // An empty holidays function gives an empty HolidaysFile: no rows, no faults and no feasts.
  if (!sources.holidays) return {};
  return readHolidaysFile(sources.holidays());
}

// The holidays' rows due in the window, after the occasions' of the same day.
void addHolidayRows(const HolidaysFile& holidays, DaySheet& sheet) {
  // Unreadable holiday lines are only recorded by number; they neither throw nor stop the refresh.
  for (const HolidayFaultyLine& fault : holidays.faults)
    sheet.unreadableHolidayLines.push_back(fault.lineNumber);
  // Holidays are looked for no further ahead than SheetRows::kMostDaysLeft days, even when the
  // window is longer.
  holidayRowsDue(holidays, sheet.shown, std::min(*sheet.windowDays, SheetRows::kMostDaysLeft),
                 [&sheet](const OccasionRow& row) { sheet.occasions.add(row); });
}

}  // namespace

std::string missingFileMessage(const std::string& currentDir, std::string_view fileName) {
  return ("Brak pliku z danymi:\r" + currentDir + "/").append(fileName);
}

std::string occasionsHeading(int windowDays) {
  return std::string("Zdarki w ciągu najbliższych ") + std::to_string(windowDays) + " dni:";
}

// A first line without a numeric window gives a heading of 0 days.
std::string DaySheet::heading() const { return occasionsHeading(windowDays.value_or(0)); }

std::string DaySheet::namesLabel() const {
  std::string text;
  bool first = true;
  const auto appendLine = [&text, &first](const std::string& line) {
    if (!first) text += '\r';
    text += line;
    first = false;
  };
  // CR comes before every line but the first: the names {"Adam", "Ewa", ""} give "Adam\rEwa\r",
  // and the step below lets a feast "X" make "Adam\rEwa\rX" rather than "Adam\rEwa\r\rX".
  if (names) std::for_each(names->begin(), names->end(), appendLine);
  // The empty line after the names' trailing comma takes the first feast.
  if (!feasts.empty() && !text.empty() && text.back() == '\r') first = true;
  std::for_each(feasts.begin(), feasts.end(), appendLine);
  return text;
}

DaySheet buildDaySheet(DayNumber shown, const SheetSources& sources, RunMode mode) {
  DaySheet sheet;
  sheet.shown = shown;
  HolidaysFile holidays;
  // The scan, the holidays' read and their rows run in this order, so an error in any of them
  // keeps the rows already added; holidays stays empty if the error came before it was assigned.
  try {
    scanIntoSheet(sources.occasions(), sheet);
    holidays = holidaysOf(sources);
    addHolidayRows(holidays, sheet);
  } catch (const ConversionError& error) {
    sheet.end = RefreshEnd::AtConversionError;
    sheet.error = error.message();
    sheet.errorLine = error.line;
  }
  // An early return leaves facts, names and feasts at their defaults.
  if (sheet.end == RefreshEnd::AtConversionError) return sheet;
  // The holidays' rows count here too: silent mode ends only when neither file has a row due, and
  // the names file is then never read.
  if (sheet.occasions.empty() && mode == RunMode::Silent) {
    sheet.end = RefreshEnd::SilentNothingDue;
    return sheet;
  }
  sheet.facts = dayFactsOf(shown);
  if (auto names = namesOfDay(sources.names(), sheet.facts.date.month() / sheet.facts.date.day())) {
    sheet.names = linesOfLabel(*names);
  }
  // Feasts come from the holidays already read above, so the holidays file is read once per
  // refresh.
  sheet.feasts = feastsOn(holidays, shown);
  sheet.secondCalendar = secondCalendarDate(sheet.facts.date);
  return sheet;
}

}  // namespace zdarki
