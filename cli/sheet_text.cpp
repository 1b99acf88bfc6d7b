#include "sheet_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "dayview/tables.h"
#include "screen_text.h"

namespace zdarki {
namespace {

constexpr const char* kUrgentOn = "\x1b[1;31m";
constexpr const char* kSelectedOn = "\x1b[7m";
constexpr const char* kStyleOff = "\x1b[0m";

// Widths count characters: one character is one column on the screen.
std::string padded(const std::string& text, std::size_t width, bool alignRight = false) {
  const std::size_t used = screenWidth(text);
  const std::string fill(width > used ? width - used : 0, ' ');
  return alignRight ? fill + text : text + fill;
}

void appendDateFacts(const DayFacts& facts, std::string& out) {
  out += screenText(facts.weekday) + ", " + screenText(facts.dateInWords) + "\n";
  out += screenText(facts.quarterWeekDay) + "\n\n";
  out += "Znak zodiaku: " + facts.signSymbol + " " + screenText(facts.signName) + ", " + screenText(facts.signRange) +
         "\n";
  out += "Pora roku: " + screenText(facts.seasonName) + ", " + screenText(facts.seasonRange) + "\n";
}

void appendNames(const DaySheet& sheet, std::string& out) {
  if (!sheet.names) return;
  out += "Imieniny i Święta: " + namesInOneLine(sheet.namesLabel()) + "\n";
}

void appendOccasions(const PrintedSheet& printed, TextStyle style, std::string& out) {
  if (printed.complete()) out += screenText(printed.sheet.heading()) + "\n";
  const std::array<std::string, 4> headers = {"Ile dni", "Dzień tygodnia", "Data", "Jaka zdarka"};
  std::array<std::size_t, 3> width = {screenWidth(headers[0]), screenWidth(headers[1]), screenWidth(headers[2])};
  for (const OccasionRow& row : printed.sheet.occasions) {
    width[0] = std::max(width[0], screenWidth(row.caption()));
    width[1] = std::max(width[1], screenWidth(row.weekdayText()));
    width[2] = std::max(width[2], screenWidth(row.dateText()));
  }
  const auto line = [&width](const std::string& caption, const std::string& weekday, const std::string& date,
                             const std::string& description) {
    // The weekday column is right-aligned, as in the window's list.
    return screenText(padded(caption, width[0]) + "  " + padded(weekday, width[1], true) + "  " +
                      padded(date, width[2]) + "  " + description);
  };
  out += line(headers[0], headers[1], headers[2], headers[3]) + "\n";
  for (const OccasionRow& row : printed.sheet.occasions) {
    const bool urgent = style.colour && row.urgent;
    out += (urgent ? kUrgentOn : "") + line(row.caption(), row.weekdayText(), row.dateText(), row.description) +
           (urgent ? kStyleOff : "") + "\n";
  }
}

// One month in lines of 20 columns: the heading centred, the weekdays from Monday, then
// four to six weeks.
std::vector<std::string> monthGrid(const CivilDate& held, TextStyle style) {
  constexpr std::size_t kWidth = 20;
  const std::string heading = calendarHeading(held.month, held.year);
  std::vector<std::string> lines;
  const std::size_t used = screenWidth(heading);
  const std::size_t left = used < kWidth ? (kWidth - used) / 2 : 0;
  lines.push_back(screenText(padded(std::string(left, ' ') + heading, kWidth)));
  lines.push_back("pn wt śr cz pt so nd");
  const int firstColumn = (dayOfWeek(encodeDate(held.year, held.month, 1)) + 5) % 7;  // Monday = 0
  // Cells are 3 columns wide ("%2d" and a blank); the last blank of a week is dropped.
  std::string week(static_cast<std::size_t>(firstColumn) * 3, ' ');
  int column = firstColumn;
  for (int day = 1; day <= daysInMonth(held.year, held.month); ++day) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%2d", day);
    const bool selected = style.colour && day == held.day;
    week += selected ? std::string(kSelectedOn) + cell + kStyleOff : std::string(cell);
    if (++column == 7) {
      lines.push_back(week);
      week.clear();
      column = 0;
    } else {
      week += ' ';
    }
  }
  if (column > 0) lines.push_back(week + std::string(kWidth - static_cast<std::size_t>(column) * 3, ' '));
  return lines;
}

void appendCalendars(const DaySheet& sheet, TextStyle style, std::string& out) {
  auto first = monthGrid(sheet.facts.date, style);
  auto second = monthGrid(sheet.secondCalendar, style);
  first.resize(std::max(first.size(), second.size()), std::string(20, ' '));
  second.resize(first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::string line = first[i] + "    " + second[i];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
}

}  // namespace

std::string daySheetText(const PrintedSheet& printed, TextStyle style) {
  std::string out;
  if (printed.complete()) {
    appendDateFacts(printed.sheet.facts, out);
    appendNames(printed.sheet, out);
    out += "\n";
  }
  appendOccasions(printed, style, out);
  if (printed.complete()) {
    out += "\n";
    appendCalendars(printed.sheet, style, out);
  }
  return out;
}

}  // namespace zdarki
