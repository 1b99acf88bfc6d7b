#pragma once
// The occasions file: its first line gives the look-ahead window in days (characters 1-2);
// every further line of 13 characters or more is one occasion in fixed columns:
//   1-4 year of origin (0 = none), 6-7 month (0 = every month), 9-10 day (0 = the shown
//   day), 12-111 the description; characters 5, 8 and 11 are separators.
// Columns count characters: a letter written in several bytes of UTF-8 is one character,
// as a byte of a Windows-1250 file is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "conversion.h"
#include "date.h"
#include "encoding.h"
#include "occasion_row.h"
#include "sheet_rows.h"
#include "text_file.h"

namespace zdarki {

// The next occurrence of one occasion line as seen from a shown date.
struct Occurrence {
  DayNumber date = 0;
  std::chrono::year_month_day civil;
  int daysLeft = 0;
  int yearsSince = 0;  // year of the occurrence minus the year of origin
};

// The columns of an occasion line (parts of the line; shorter or empty when it ends before).
struct OccasionColumns {
  std::string_view year;         // characters 1-4
  std::string_view month;        // characters 6-7
  std::string_view day;          // characters 9-10
  std::string_view description;  // characters 12 to the end of the line
};
OccasionColumns occasionColumns(std::string_view line);
// The same, for a line whose first eleven characters are ASCII bytes (columnsInAscii).
inline OccasionColumns asciiColumns(std::string_view line) {
  return {line.substr(0, 4), line.substr(5, 2), line.substr(8, 2), line.substr(11)};
}

// A line of 13 characters or more is an occasion; a shorter one is passed over.
bool isOccasionLine(std::string_view line);

// The list shows the first 100 characters of a description (with its anniversary suffix).
constexpr std::size_t kShownDescriptionCharacters = 100;
inline std::string_view shownDescription(std::string_view description) {
  return firstCharacters(description, kShownDescriptionCharacters);
}

// The fields of an occasion line, each read by the number rule and limited as the shown
// date's parts are (low 16 bits, then at most 2030, 12 and 31). Throws ConversionError
// on the first field (year, month, day) that breaks the number rule.
struct OccasionFields {
  int year = 0;
  int month = 0;
  int day = 0;
};
OccasionFields readOccasionFields(std::string_view line);
OccasionFields readOccasionFields(const OccasionColumns& columns);

// The one place a line's columns become its fields for the scan, the iCalendar export and
// the form: the fields, or the conversion error of the first malformed one, naming the line
// (numbered as the program reads lines).
struct FieldsOfLine {
  OccasionFields fields;
  std::optional<ConversionError> error;
};
FieldsOfLine fieldsOfLine(const OccasionColumns& columns, int lineNumber);

// How a line with these fields repeats.
RowRepeat repeatOf(const OccasionFields& fields);

// Resolves the next occurrence on or after the shown date.
Occurrence resolveOccurrence(const OccasionFields& fields, DayNumber shown);

// The next occurrence of every month and day a line can hold (after the limits: month
// 0..12, day 0..31) for one shown date, worked out once per scan so that each line costs
// a lookup. The anniversary count is left to the line: it needs the line's year.
class OccurrenceTable {
 public:
  explicit OccurrenceTable(DayNumber shown);
  Occurrence of(const OccasionFields& fields) const {
    Occurrence next = table_[fields.month][fields.day];
    next.yearsSince = numberOf(next.civil.year()) - fields.year;
    return next;
  }

 private:
  Occurrence table_[13][32];
};

// Whether the list shows an occurrence: from today to the last day of the window.
inline bool isDue(const Occurrence& next, std::int32_t windowDays) {
  return next.daysLeft >= 0 && next.daysLeft <= windowDays;
}

// Whether the columns before the description are ASCII, as in nearly every line: then a
// Windows-1250 line can be scanned as read, one byte a character, and the columns of any
// line are its bytes 1-4, 6-7, 9-10 and 12 on.
bool columnsInAscii(std::string_view line);

// The description column as the list shows it for a due line: its first 100 characters,
// and for a line with a year of origin the anniversary suffix when the description is no
// longer than that. `room` holds the text when it needs one.
std::string_view shownRowDescription(std::string_view description, const OccasionFields& fields,
                                     const Occurrence& next, std::string& room);

// The row of an occurrence of a line whose columns are the program's text; `room` holds a
// text while the row is made. Leaves the row's line numbers as they were.
void rowOfOccurrence(const OccasionColumns& columns, const OccasionFields& fields, const Occurrence& next,
                     OccasionRow& row, std::string& room);

// The row a line (the program's text) gives for a shown date, due or not: what the list
// shows for it. Throws ConversionError as the scan does.
OccasionRow rowOfLine(std::string_view line, DayNumber shown);

// The text of line `lineNumber` of an occasions file (its bytes as read, decoded into the
// program's text); nothing when the file has fewer lines.
std::optional<std::string> occasionsFileLine(std::string_view fileBytes, int lineNumber);

// The window of the first line (characters 1 and 2).
std::int32_t readWindowDays(std::string_view firstLine);

// The one scan of the occasions file: the first line's window into `windowDays` (before any
// other line is read), then every occasion line due from `shown` in that window kept in
// `rows`. Throws ConversionError at a malformed field, after keeping the rows before it.
void scanOccasionLines(TextLineReader& reader, DayNumber shown, std::optional<std::int32_t>& windowDays,
                       SheetRows& rows);

}  // namespace zdarki
