#include "file_check.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "dayview/conversion.h"
#include "dayview/date.h"
#include "dayview/encoding.h"
#include "dayview/holidays.h"
#include "dayview/names.h"
#include "dayview/occasion_check.h"
#include "dayview/occasions.h"
#include "dayview/tables.h"
#include "dayview/text_file.h"
#include "line_numbers.h"
#include "occasion_fields.h"
#include "occasions_walk.h"
#include "screen_text.h"

namespace zdarki {
namespace {

// A first line written as an occasion (a new file begun with a birthday) gives the window
// its first two characters and is never listed.
bool checkFirstLineIsNoOccasion(std::string_view line, std::int32_t window, std::vector<Problem>& problems) {
  if (!isOccasionLine(line) || !occasionLineProblems(line).empty()) return false;
  problems.push_back({1,
                      "the first line looks like an occasion, but it holds the days ahead (read as " +
                          std::to_string(window) +
                          "): the occasion is never listed; put a line such as 30 above it",
                      "first_line_occasion", "window", 1});
  return true;
}

// "365" or "100": a person who wants more days than two digits hold is told what is read.
void checkWindowHasTwoDigits(std::string_view line, std::int32_t window, std::vector<Problem>& problems) {
  if (line.size() < 3 || line[2] < '0' || line[2] > '9') return;
  const std::size_t digits = std::min(line.find_first_not_of("0123456789"), line.size());
  problems.push_back({1,
                      "only the first two characters of the first line are read: \"" +
                          std::string(line.substr(0, digits)) + "\" gives " + std::to_string(window) +
                          " days ahead (at most 99)",
                      "window_digits", "window", 3});
}

void checkWindowLine(std::string_view line, std::vector<Problem>& problems) {
  try {
    const std::int32_t window = readWindowDays(line);
    if (window < 0)
      problems.push_back({1, "a window of " + std::to_string(window) + " days lists nothing",
                          "negative_window", "window", 1});
    if (!checkFirstLineIsNoOccasion(line, window, problems)) checkWindowHasTwoDigits(line, window, problems);
  } catch (const ConversionError& error) {
    problems.push_back({1, error.message(), "not_a_number", "window", 1});
  }
}

// A problem the shared line check found, with its kind and the column of its field.
Problem lineProblem(const WalkedLine& line, LineProblem&& problem) {
  Problem found{line.editorLine, std::move(problem.message), "", std::move(problem.field)};
  if (found.field.empty()) {
    found.kind = "short_line";
  } else if (found.field == "description") {
    found.kind = "hidden_urgency";  // the message names the mark's character
  } else {
    for (const FieldText& field : occasionFieldTexts(line.text)) {
      if (found.field != field.name) continue;
      found.kind = isNumberField(field.text) ? "read_otherwise" : "not_a_number";
      found.column = field.column;
    }
  }
  return found;
}

// A lone line feed does not end a line for the program: the editor's lines up to the
// next CR are one line (or one names text) to it. A line feed that ends the file joins
// nothing.
void checkLoneLineFeeds(std::string_view part, bool endsTheFile, int lineNumber,
                        std::vector<Problem>& problems) {
  if (endsTheFile && !part.empty() && part.back() == '\n') part.remove_suffix(1);
  const auto feeds = std::count(part.begin(), part.end(), '\n');
  if (feeds == 0) return;
  problems.push_back({lineNumber,
                      "lines " + std::to_string(lineNumber) + "-" + std::to_string(lineNumber + feeds) +
                          " are read as one line: a line feed alone does not end a line",
                      "lone_line_feed"});
}

// Text after a Ctrl-Z is never read; a Ctrl-Z at the very end (or before blanks only) is harmless.
void checkEndOfFileMark(std::string_view bytes, const LineNumbers& lines, std::vector<Problem>& problems) {
  const std::size_t mark = bytes.find(kEndOfFileMark);
  if (mark == std::string_view::npos) return;
  const std::string_view rest = bytes.substr(mark + 1);
  const bool hidesText = std::any_of(rest.begin(), rest.end(), [](char ch) {
    return static_cast<unsigned char>(ch) > 32 && ch != kEndOfFileMark;
  });
  if (hidesText)
    problems.push_back(
        {lines.lineOf(mark), "a Ctrl-Z ends the file here: the text after it is never read", "ctrl_z"});
}

// The line ends of the text the readers see, by kind.
struct LineEndCounts {
  std::size_t crLf = 0, crAlone = 0, lfAlone = 0;
  int kinds() const { return (crLf > 0) + (crAlone > 0) + (lfAlone > 0); }
};

LineEndCounts countLineEnds(std::string_view bytes) {
  const std::string_view text = visibleText(bytes);
  LineEndCounts counts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++counts.crLf;
      ++i;
    } else if (text[i] == '\r') {
      ++counts.crAlone;
    } else if (text[i] == '\n') {
      ++counts.lfAlone;
    }
  }
  return counts;
}

bool isUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// UTF-16 (by its byte-order mark) and binary files (a NUL byte) are text in neither
// encoding; the program reads them as Windows-1250 all the same.
bool isNeitherEncoding(std::string_view bytes) {
  return isUtf16(bytes) || bytes.find('\0') != std::string_view::npos;
}

// A file saved as ISO-8859-2 (vim's latin2) reads as Windows-1250 with some Polish letters
// turned into signs: name it at the first such byte between letters.
void checkLatin2LookAlike(std::string_view bytes, std::vector<Problem>& problems) {
  const std::string_view text = visibleText(bytes);
  const std::size_t pos = firstLatin2LookAlike(text);
  if (pos == std::string_view::npos) return;
  const auto byte = static_cast<unsigned char>(text[pos]);
  problems.push_back({LineNumbers(bytes).lineOf(pos),
                      "looks like ISO-8859-2: the byte 0x" + twoHexDigits(byte) + " between letters is \"" +
                          cp1250ToUtf8(text.substr(pos, 1)) +
                          "\" in Windows-1250, which the program reads; save the file as UTF-8",
                      "latin2_look_alike"});
}

// The column of the byte at `offset` as an editor counts it: characters from the start of
// its line (after CR or LF), from 1, a stray byte being one character as the program reads it.
std::size_t utf8ColumnOf(std::string_view text, std::size_t offset) {
  const std::size_t lineEnd = text.find_last_of("\r\n", offset == 0 ? std::string_view::npos : offset - 1);
  std::size_t pos = lineEnd == std::string_view::npos || offset == 0 ? 0 : lineEnd + 1;
  if (pos == 0 && text.starts_with(kUtf8ByteOrderMark)) pos = kUtf8ByteOrderMark.size();  // no character
  std::size_t column = 1;
  for (; pos < offset; ++column) pos += std::max<std::size_t>(utf8SequenceLength(text, pos), 1);
  return column;
}

// Every stray byte of a UTF-8 file, by line and column: the program reads the file as
// UTF-8 all the same and shows each such byte as U+FFFD.
void checkStrayUtf8Bytes(std::string_view text, const LineNumbers& lines, std::vector<Problem>& problems) {
  for (std::size_t pos = firstMalformedUtf8(text); pos != std::string_view::npos;) {
    problems.push_back({lines.lineOf(pos),
                        "byte 0x" + twoHexDigits(static_cast<unsigned char>(text[pos])) + " at column " +
                            std::to_string(utf8ColumnOf(text, pos)) +
                            " is no character in UTF-8: it shows as U+FFFD",
                        "invalid_byte", "", static_cast<int>(utf8ColumnOf(text, pos))});
    const std::size_t next = firstMalformedUtf8(text.substr(pos + 1));
    pos = next == std::string_view::npos ? next : pos + 1 + next;
  }
}

// The first byte of each line that is no character in Windows-1250; every stray byte of a
// UTF-8 file.
void checkInvalidBytes(std::string_view bytes, std::vector<Problem>& problems) {
  const std::string_view text = visibleText(bytes);
  const LineNumbers lines(bytes);
  if (fileEncoding(bytes) == FileEncoding::Utf8) {
    checkStrayUtf8Bytes(text, lines, problems);
    return;
  }
  int lastLine = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (!isUndefinedInCp1250(text[pos])) continue;
    const int line = lines.lineOf(pos);
    if (line == lastLine) continue;
    lastLine = line;
    // One byte is one character in Windows-1250.
    const std::size_t lineEnd = pos == 0 ? std::string_view::npos : text.find_last_of("\r\n", pos - 1);
    const std::size_t column = lineEnd == std::string_view::npos ? pos + 1 : pos - lineEnd;
    problems.push_back(
        {line,
         "byte 0x" + twoHexDigits(static_cast<unsigned char>(text[pos])) + " is no character in Windows-1250",
         "invalid_byte", "", static_cast<int>(column)});
  }
}

// Problems of the file as bytes. False when the file is UTF-16, whose lines are not worth
// checking.
bool checkBytes(std::string_view bytes, std::vector<Problem>& problems) {
  if (isNeitherEncoding(bytes)) {
    problems.push_back({0, "neither UTF-8 nor Windows-1250 (UTF-16, or not text at all): save it as UTF-8",
                        "neither_encoding"});
    // A NUL byte in a text file: the window still reads its lines, so they are checked.
    if (isUtf16(bytes)) return false;
  }
  checkInvalidBytes(bytes, problems);
  if (fileEncoding(bytes) == FileEncoding::Cp1250) checkLatin2LookAlike(bytes, problems);
  const LineEndCounts ends = countLineEnds(bytes);
  if (ends.kinds() > 1) {
    problems.push_back({0,
                        "mixes line ends: " + std::to_string(ends.crLf) + " CR LF, " +
                            std::to_string(ends.crAlone) + " CR alone, " + std::to_string(ends.lfAlone) +
                            " LF alone",
                        "mixed_line_ends"});
  }
  return true;
}

std::string dayAndMonth(std::chrono::month_day day) {
  return std::to_string(static_cast<unsigned>(day.day())) + " " + monthGenitive(day.month());
}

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
  std::map<std::chrono::month_day, int> firstRecordLine;  // the record's day -> its line
  std::vector<Problem> problems;

  // The message is appended piece by piece: GCC 12 takes `"'" + std::string(...)` for an
  // overlapping copy (-Wrestrict).
  void checkNumber(const char* field, std::string_view text, const std::optional<std::int32_t>& value,
                   int line) {
    if (value) return;
    std::string message = "'";
    message += text;
    message += "' is not a whole number: the record matches no date";
    problems.push_back({line, std::move(message), "not_a_number", field});
  }

  void checkRecord(const NamesRecord& record) {
    const int line = lines.lineOf(offsetIn(bytes, record.monthText));
    checkNumber("month", record.monthText, record.month, line);
    checkNumber("day", record.dayText, record.day, line);
    const bool endsTheFile = offsetIn(bytes, record.names) + record.names.size() == visibleText(bytes).size();
    checkLoneLineFeeds(record.names, endsTheFile, line, problems);
    if (!record.month || !record.day) return;
    if (!isValidDate(kLeapYear / asMonth(*record.month) / asDay(*record.day))) {
      problems.push_back({line,
                          "month " + std::to_string(*record.month) + ", day " + std::to_string(*record.day) +
                              " is no date: the record matches no date",
                          "no_such_date"});
      return;
    }
    if (namesDisplayText(record.names).empty())
      problems.push_back({line, "the record names nobody", "empty_record"});
    const std::chrono::month_day day = asMonth(*record.month) / asDay(*record.day);
    const auto [first, isFirst] = firstRecordLine.try_emplace(day, line);
    if (!isFirst) {
      problems.push_back({line,
                          "a second record for " + dayAndMonth(day) + ": only the one on line " +
                              std::to_string(first->second) + " is shown",
                          "second_record"});
    }
  }

  void checkEveryDayHasARecord() {
    using namespace std::chrono;
    for (sys_days date{kLeapYear / January / 1}; date <= sys_days{kLeapYear / December / 31};
         date += days{1}) {
      const year_month_day ymd{date};
      const month_day day = ymd.month() / ymd.day();
      if (!firstRecordLine.contains(day))
        problems.push_back({0, "no record for " + dayAndMonth(day), "no_record"});
    }
  }
};

}  // namespace

std::vector<Problem> checkOccasionsFile(std::string_view bytes) {
  std::vector<Problem> problems;
  if (!checkBytes(bytes, problems)) return problems;
  const std::string text = decodeFileText(bytes);
  OccasionsWalk walk(text);
  const WalkedLine first = walk.next();
  checkWindowLine(first.text, problems);
  checkLoneLineFeeds(first.text, first.last, 1, problems);
  while (!walk.atEnd()) {
    const WalkedLine line = walk.next();
    checkLoneLineFeeds(line.text, line.last, line.editorLine, problems);
    for (LineProblem& problem : occasionLineProblems(line.text)) {
      problems.push_back(lineProblem(line, std::move(problem)));
    }
  }
  checkEndOfFileMark(text, walk.lineNumbers(), problems);
  sortByLine(problems);
  return problems;
}

std::vector<Problem> checkNamesFile(std::string_view bytes) {
  std::vector<Problem> byteProblems;
  if (!checkBytes(bytes, byteProblems)) return byteProblems;
  const std::string text = decodeFileText(bytes);
  NamesChecker checker(text);
  checker.problems = std::move(byteProblems);
  NamesReader reader(text);
  while (!reader.atEnd()) {
    const NamesRecord record = reader.next();
    if (record.monthText.empty()) break;  // only blanks and line ends were left
    checker.checkRecord(record);
  }
  checkEndOfFileMark(text, checker.lines, checker.problems);
  checker.checkEveryDayHasARecord();
  sortByLine(checker.problems);
  return checker.problems;
}

std::vector<Problem> checkHolidaysFile(std::string_view bytes) {
  std::vector<Problem> problems;
  if (!checkBytes(bytes, problems)) return problems;
  const std::string text = decodeFileText(bytes);
  OccasionsWalk walk(text);
  for (int number = 1; !walk.atEnd(); ++number) {
    const WalkedLine line = walk.next();
    checkLoneLineFeeds(line.text, line.last, line.editorLine, problems);
    const ParsedHolidayLine parsed = parseHolidayLine(line.text, number);
    if (const auto* fault = std::get_if<HolidayFaultyLine>(&parsed)) {
      problems.push_back({line.editorLine,
                          holidayFaultText(fault->fault, fault->ruleText) + ": the line is passed over",
                          "unknown_rule"});
    }
  }
  checkEndOfFileMark(text, walk.lineNumbers(), problems);
  sortByLine(problems);
  return problems;
}

std::string fileFormText(std::string_view bytes) {
  if (isNeitherEncoding(bytes)) return "neither UTF-8 nor Windows-1250";
  std::string form = fileEncoding(bytes) == FileEncoding::Utf8 ? "UTF-8" : "Windows-1250";
  if (bytes.starts_with(kUtf8ByteOrderMark)) form += " with byte-order mark";
  const LineEndCounts ends = countLineEnds(bytes);
  if (ends.kinds() > 1) return form + ", mixed line ends";
  if (ends.crLf > 0) return form + ", CR LF";
  if (ends.crAlone > 0) return form + ", CR";
  if (ends.lfAlone > 0) return form + ", LF";
  return form + ", one line";
}

std::string problemLine(const std::string& fileName, const Problem& problem) {
  const std::string place = problem.line == 0 ? fileName : fileName + ":" + std::to_string(problem.line);
  return place + ": " + screenText(problem.message);
}

}  // namespace zdarki
