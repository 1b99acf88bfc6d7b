/*
 * Renders a PrintedSheet into one growing string and writes it to the stream: the date facts and
 * names, the occasion table, then two month grids side by side. The heading, facts, names and
 * calendars appear only when the sheet is complete, while the occasion table is always written.
 * While occasions are added, the string is flushed to the stream each time it reaches
 * kPieceOfText. Text from the sheet goes through screenText or appendScreenText, and the colour
 * codes are added only when TextStyle asks for them.
 */
#include "sheet_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "dayview/holidays.h"
#include "dayview/occasion_row.h"
#include "dayview/tables.h"
#include "screen_text.h"

namespace zdarki {
namespace {

constexpr const char* kUrgentOn = "\x1b[1;31m";
constexpr const char* kSelectedOn = "\x1b[7m";
constexpr const char* kStyleOff = "\x1b[0m";

// Pads by screen columns rather than bytes, so a Polish letter of two UTF-8 bytes counts once;
// text wider than width is left as it is.
std::string padded(const std::string& text, std::size_t width, bool alignRight = false) {
  const std::size_t used = screenWidth(text);
  const std::string fill(width > used ? width - used : 0, ' ');
  return alignRight ? fill + text : text + fill;
}

void appendDateFacts(const DayFacts& facts, std::string& out) {
  out += screenText(facts.weekday) + ", " + screenText(facts.dateInWords) + "\n";
  out += screenText(facts.quarterWeekDay) + "\n\n";
  out += "Znak zodiaku: " + facts.signSymbol + " " + screenText(facts.signName) + ", " +
         screenText(facts.signRange) + "\n";
  out += "Pora roku: " + screenText(facts.seasonName) + ", " + screenText(facts.seasonRange) + "\n";
}

void appendNames(const DaySheet& sheet, std::string& out) {
  if (!sheet.showsNames()) return;
  out += "Imieniny i Święta: " + namesInOneLine(sheet.namesLabel()) + "\n";
}

// Widths count characters: one character is one column on the screen.
void appendPadded(std::string& line, std::string_view text, std::size_t width, bool alignRight = false) {
  const std::size_t used = screenWidth(text);
  if (alignRight && width > used) line.append(width - used, ' ');
  line.append(text);
  if (!alignRight && width > used) line.append(width - used, ' ');
}

// The occasions in aligned columns; the weekday column is right-aligned, as in the
// window's list. Each line is made in one room and made safe for the terminal in one pass.
class OccasionLines {
 public:
  // Measures every row once before any line is written, starting from the header widths, so the
  // header and all rows share one set of widths; the description column is never padded.
  explicit OccasionLines(const SheetRows& rows) {
    rows.forEach(
        [this](const OccasionRow& row, const RowTexts& texts) {
          width_[0] = std::max(width_[0], screenWidth(texts.caption));
          width_[1] = std::max(width_[1], screenWidth(row.weekdayText()));
          width_[2] = std::max(width_[2], screenWidth(texts.dateText));
        },
        false);
  }

  // The four columns in the list's order: caption, weekday, date, description.
  void append(std::string& out, const std::array<std::string_view, 4>& columns) {
    // line_ is kept between calls so that each row reuses its buffer; the finished line goes
    // through appendScreenText whole.
    line_.clear();
    appendPadded(line_, columns[0], width_[0]);
    line_ += "  ";
    appendPadded(line_, columns[1], width_[1], true);
    line_ += "  ";
    appendPadded(line_, columns[2], width_[2]);
    line_ += "  ";
    line_ += columns[3];
    appendScreenText(out, line_);
  }

 private:
  std::array<std::size_t, 3> width_ = {screenWidth(kOccasionListHeaders[0]),
                                       screenWidth(kOccasionListHeaders[1]),
                                       screenWidth(kOccasionListHeaders[2])};
  std::string line_;
};

// A holiday's description with the place of its rule: "Wielkanoc  [swieta.txt:9]".
std::string_view withFileMark(const OccasionRow& row, std::string& room) {
  // Only rows of the holidays file get the mark; other rows return their own description uncopied.
  // The returned view points into room, so it stays valid only until room is used again.
  if (row.file != RowFile::Holidays) return row.description;
  room.assign(row.description).append("  [").append(kHolidaysFileName).append(":");
  room.append(std::to_string(row.editorLine)) += ']';
  return room;
}

// Text is handed to the stream in pieces of about this size.
constexpr std::size_t kPieceOfText = std::size_t{1} << 16;

void appendOccasions(const PrintedSheet& printed, TextStyle style, std::string& out, std::ostream& stream) {
  if (printed.complete()) out += screenText(printed.sheet.heading()) + "\n";
  OccasionLines lines(printed.sheet.occasions);
  lines.append(out, kOccasionListHeaders);
  out += '\n';
  std::string marked;
  // The colour codes are added to out outside the line that appendScreenText passes over, so that
  // pass does not touch them.
  printed.sheet.occasions.forEach([&](const OccasionRow& row, const RowTexts& texts) {
    const bool urgent = style.colour && row.urgent;
    if (urgent) out += kUrgentOn;
    lines.append(out, {texts.caption, row.weekdayText(), texts.dateText, withFileMark(row, marked)});
    if (urgent) out += kStyleOff;
    out += '\n';
    // Flushed only between rows, so a row is never split across writes; what is left in out is
    // written by writeDaySheetText.
    if (out.size() >= kPieceOfText) {
      stream.write(out.data(), static_cast<std::streamsize>(out.size()));
      out.clear();
    }
  });
}

// One month in lines of 20 columns: the heading centred, the weekdays from Monday, then
// four to six weeks.
std::vector<std::string> monthGrid(std::chrono::year_month_day held, TextStyle style) {
  constexpr std::size_t kWidth = 20;
  const std::string heading = calendarHeading(held.year() / held.month());
  std::vector<std::string> lines;
  const std::size_t used = screenWidth(heading);
  // Any odd column goes on the right: a heading 13 columns wide gets 3 blanks before it and 4
  // after, and a heading of 20 or more gets none.
  const std::size_t left = used < kWidth ? (kWidth - used) / 2 : 0;
  lines.push_back(screenText(padded(std::string(left, ' ') + heading, kWidth)));
  lines.push_back("pn wt śr cz pt so nd");
  // The column of the 1st, with Monday as 0, sets how many empty cells open the first week.
  const int firstColumn = mondayFirstColumn(encodeDate(held.year() / held.month() / 1));
  // Cells are 3 columns wide ("%2d" and a blank); the last blank of a week is dropped.
  std::string week(static_cast<std::size_t>(firstColumn) * 3, ' ');
  int column = firstColumn;
  for (int day = 1; day <= daysInMonth(held.year() / held.month()); ++day) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%2d", day);
    // Only the held day is marked, and only in colour; its codes add bytes but no columns.
    const bool selected = style.colour && day == numberOf(held.day());
    week += selected ? std::string(kSelectedOn) + cell + kStyleOff : std::string(cell);
    if (++column == 7) {
      lines.push_back(week);
      week.clear();
      column = 0;
    } else {
      week += ' ';
    }
  }
  // A short last week is padded to 20 columns so the second grid stays in place: 3 days take 9
  // columns and get 11 blanks. A full week is already 6 * 3 + 2 = 20.
  if (column > 0) lines.push_back(week + std::string(kWidth - static_cast<std::size_t>(column) * 3, ' '));
  return lines;
}

void appendCalendars(const DaySheet& sheet, TextStyle style, std::string& out) {
  auto first = monthGrid(sheet.facts.date, style);
  auto second = monthGrid(sheet.secondCalendar, style);
  // The shorter grid gets filler lines so both have the same count. The first grid's filler is 20
  // blanks to hold the second grid's column; the second grid's can stay empty, since trailing
  // blanks are cut.
  first.resize(std::max(first.size(), second.size()), std::string(20, ' '));
  second.resize(first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::string line = first[i] + "    " + second[i];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
}

}  // namespace

// out is handed to appendOccasions, which may already send part of it to the stream; whatever
// remains is written at the end.
void writeDaySheetText(const PrintedSheet& printed, TextStyle style, std::ostream& stream) {
  std::string out;
  if (printed.complete()) {
    appendDateFacts(printed.sheet.facts, out);
    appendNames(printed.sheet, out);
    out += "\n";
  }
  appendOccasions(printed, style, out, stream);
  if (printed.complete()) {
    out += "\n";
    appendCalendars(printed.sheet, style, out);
  }
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
}

}  // namespace zdarki
