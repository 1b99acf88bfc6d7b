#include "occasions.h"

#include <algorithm>
#include <optional>

#include "conversion.h"
#include "text_file.h"

namespace zdarki {
namespace {

constexpr std::size_t kShortestOccasionLine = 13;

// Year, month and day are unsigned 16-bit numbers: a field keeps its low 16 bits and is
// then capped, so a negative field ends at the cap too.
// The value of a field of plain digits (leading zeros included), or nothing for any other.
std::optional<int> plainDigits(std::string_view field) {
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (const char ch : field) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

int limitedField(std::string_view field, int cap) {
  // Nearly every field is plain digits, whose value (four digits at most) fits in 16 bits
  // as it is; only the others need the whole number rule.
  const std::optional<int> plain = plainDigits(field);
  const int low16 = plain ? *plain : static_cast<std::uint16_t>(parseIntField(field));
  return std::min(low16, cap);
}

// Unlike encodeDate, valid for any civil date: the year after 9999 may be formed here.
DayNumber dayNumberOf(int y, int m, int d) {
  using namespace std::chrono;
  return toDayNumber(sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}});
}

std::string anniversarySuffix(int yearsSince) {
  // A count of 0 is written as no digits at all: " ( rocznica)".
  return " (" + (yearsSince == 0 ? std::string() : std::to_string(yearsSince)) + " rocznica)";
}

}  // namespace

FieldsOfLine fieldsOfLine(const OccasionColumns& columns, int lineNumber) {
  try {
    return {readOccasionFields(columns), std::nullopt};
  } catch (ConversionError& error) {
    error.line = lineNumber;
    return {{}, std::move(error)};
  }
}

void rowOfOccurrence(const OccasionColumns& columns, const OccasionFields& fields, const Occurrence& next,
                     OccasionRow& row, std::string& room) {
  row.daysLeft = next.daysLeft;
  row.date = next.civil;
  row.weekday = weekdayOf(next.date);
  row.yearOfOrigin = fields.year;
  if (fields.year != 0) {
    row.yearWritten.assign(columns.year);  // the year as written, not the capped value
    row.anniversary = next.yearsSince;
  } else {
    row.yearWritten.clear();
    row.anniversary.reset();
  }
  row.description.assign(shownRowDescription(columns.description, fields, next, room));
  row.plainSize = shownDescription(columns.description).size();
  row.urgent = marksUrgent(row.description);
  row.file = RowFile::Occasions;
  row.repeat = repeatOf(fields);
}

RowRepeat repeatOf(const OccasionFields& fields) {
  if (fields.month == 0) return fields.day == 0 ? RowRepeat::Daily : RowRepeat::Monthly;
  return fields.day == 0 ? RowRepeat::DailyInMonth : RowRepeat::Yearly;
}

OccurrenceTable::OccurrenceTable(DayNumber shown) {
  for (int month = 0; month <= 12; ++month) {
    for (int day = 0; day <= 31; ++day) table_[month][day] = resolveOccurrence({0, month, day}, shown);
  }
}

bool columnsInAscii(std::string_view line) {
  return line.size() >= kShortestOccasionLine && std::all_of(line.begin(), line.begin() + 11, [](char ch) {
           return static_cast<unsigned char>(ch) < 0x80;
         });
}

std::string_view shownRowDescription(std::string_view description, const OccasionFields& fields,
                                     const Occurrence& next, std::string& room) {
  const std::string_view shown = shownDescription(description);
  // A longer description hides the suffix.
  if (fields.year == 0 || shown.size() != description.size()) return shown;
  room.clear();
  room.append(shown).append(anniversarySuffix(next.yearsSince));
  return shownDescription(room);
}

OccasionColumns occasionColumns(std::string_view line) {
  // Nearly every line writes its first eleven characters in ASCII: then each is a byte.
  if (utf8Advance(line, 0, 11) == 11) return asciiColumns(line);
  OccasionColumns columns;
  std::size_t pos = 0;
  // Each column from where the one before it ends, past the separator between them.
  const auto column = [&line, &pos](std::size_t skipped, std::size_t width) {
    const std::size_t start = utf8Advance(line, pos, skipped);
    pos = utf8Advance(line, start, width);
    return line.substr(start, pos - start);
  };
  columns.year = column(0, 4);
  columns.month = column(1, 2);
  columns.day = column(1, 2);
  columns.description = line.substr(utf8Advance(line, pos, 1));
  return columns;
}

bool isOccasionLine(std::string_view line) {
  return line.size() >= kShortestOccasionLine &&
         utf8Advance(line, 0, kShortestOccasionLine - 1) < line.size();
}

OccasionFields readOccasionFields(const OccasionColumns& columns) {
  OccasionFields fields;
  fields.year = limitedField(columns.year, 2030);
  fields.month = limitedField(columns.month, 12);
  fields.day = limitedField(columns.day, 31);
  return fields;
}

OccasionFields readOccasionFields(std::string_view line) { return readOccasionFields(occasionColumns(line)); }

Occurrence resolveOccurrence(const OccasionFields& fields, DayNumber shown) {
  const std::chrono::year_month_day today = decodeDate(shown);
  int month = fields.month;
  int day = fields.day;
  if (month == 0) {  // every month: this month, or the next when the day has passed
    month = numberOf(today.month());
    if (day < numberOf(today.day())) ++month;  // the day as written: day 0 always moves on
    if (month > 12) month = 1;
  }
  if (day == 0) day = numberOf(today.day());

  // Bring the day into its month of the year it falls in: this year first, and the
  // next year's month when this year's occurrence has already passed.
  int year = numberOf(today.year());
  int dayInMonth = std::min(day, daysInMonth(asYear(year) / asMonth(month)));
  DayNumber date = dayNumberOf(year, month, dayInMonth);
  if (date < shown) {
    ++year;
    dayInMonth = std::min(day, daysInMonth(asYear(year) / asMonth(month)));
    date = dayNumberOf(year, month, dayInMonth);
  }
  return {date, asYear(year) / asMonth(month) / asDay(dayInMonth), date - shown, year - fields.year};
}

OccasionRow rowOfLine(std::string_view line, DayNumber shown) {
  const OccasionColumns columns = occasionColumns(line);
  const OccasionFields fields = readOccasionFields(columns);
  OccasionRow row;
  std::string room;
  rowOfOccurrence(columns, fields, resolveOccurrence(fields, shown), row, room);
  return row;
}

std::optional<std::string> occasionsFileLine(std::string_view fileBytes, int lineNumber) {
  TextLineReader reader(fileBytes);
  for (int number = 1; !reader.atEnd(); ++number) {
    const std::string_view line = reader.readLine();
    if (number == lineNumber) return std::string(line);
  }
  return std::nullopt;
}

std::int32_t readWindowDays(std::string_view firstLine) {
  try {
    return parseIntField(firstCharacters(firstLine, 2));
  } catch (ConversionError& error) {
    error.line = 1;
    throw;
  }
}

namespace {

// Whether a line whose first eleven bytes are ASCII holds 13 characters, in any form its
// file may be read in: a Windows-1250 line when it has 13 bytes, any line when it has 16 (a
// character takes four bytes at most, a stray byte one) or its first 13 bytes are ASCII.
// The encoding is asked for only where it decides.
bool holdsThirteenCharactersAsRead(std::string_view asRead, const TextLineReader& reader) {
  constexpr std::size_t kSureLength = 11 + 4 + 1;
  if (asRead.size() >= kSureLength) return true;
  const bool asciiThirteen = std::all_of(asRead.begin(), asRead.begin() + kShortestOccasionLine,
                                         [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
  return asciiThirteen || reader.readsWindows1250();
}

// The scan of the lines as the reader hands them out, in the encoding and line end it
// found first.
void scanLines(TextLineReader& reader, DayNumber shown, std::optional<std::int32_t>& windowDays,
               SheetRows& rows) {
  EditorLines editorLines(reader.lineEnd());
  const std::string_view first = reader.readLineAsRead();
  editorLines.pass(first);
  windowDays = readWindowDays(reader.decoded(first));
  const OccurrenceTable occurrences(shown);
  int lineNumber = 1;
  while (!reader.atEnd()) {
    ++lineNumber;
    const std::string_view asRead = reader.readLineAsRead();
    const int editorLine = editorLines.of(lineNumber);
    editorLines.pass(asRead);
    // A line with its columns in ASCII is scanned as read, and only a due row's description
    // is decoded, when it is rendered: a large file is neither converted nor validated line
    // by line. Any other line is the program's text first.
    const bool asReadWillDo = columnsInAscii(asRead) && holdsThirteenCharactersAsRead(asRead, reader);
    const std::string_view line = asReadWillDo ? asRead : reader.decoded(asRead);
    if (!asReadWillDo && !isOccasionLine(line)) continue;
    FieldsOfLine read = fieldsOfLine(asReadWillDo ? asciiColumns(line) : occasionColumns(line), lineNumber);
    if (read.error) throw std::move(*read.error);
    const OccasionFields& fields = read.fields;
    const Occurrence next = occurrences.of(fields);
    if (!isDue(next, *windowDays)) continue;
    rows.keep({.line = line,
               .decoded = !asReadWillDo,
               .daysLeft = next.daysLeft,
               .year = fields.year,
               .month = fields.month,
               .day = fields.day,
               .lineNumber = lineNumber,
               .editorLine = editorLine});
  }
}

// Scans the lines; true when they must be scanned again, in the whole file's encoding and
// line end. A conversion error goes on unless the scan must be made again.
bool scanOnce(TextLineReader& reader, DayNumber shown, std::optional<std::int32_t>& windowDays,
              SheetRows& rows) {
  try {
    scanLines(reader, shown, windowDays, rows);
  } catch (const ConversionError&) {
    if (reader.mustReadAgain()) return true;
    rows.setDecoder(reader.decoder());
    throw;
  }
  if (reader.mustReadAgain()) return true;
  rows.setDecoder(reader.decoder());
  return false;
}

}  // namespace

void scanOccasionLines(TextLineReader& reader, DayNumber shown, std::optional<std::int32_t>& windowDays,
                       SheetRows& rows) {
  rows.setShown(shown);
  if (!scanOnce(reader, shown, windowDays, rows)) return;
  // Seldom: a later piece of the file showed another line end or encoding than its first.
  reader.readAgain();
  windowDays.reset();
  rows = SheetRows();
  rows.setShown(shown);
  scanOnce(reader, shown, windowDays, rows);
}

}  // namespace zdarki
