#pragma once
// The names file: records of a month, a day and the names of that day in the genitive,
//   "1 2 Makarego,Izydora,\r\n"
// Before each number every character of code 0..32 is skipped, so blanks, tabs and line
// ends may stand anywhere between records and between the two numbers. A number is the run
// of characters above code 32 that follows. The names text is the rest of the line from
// the character after the day (normally one blank) up to the next line end: CR, or LF in a
// file without any CR (text_file.h).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zdarki {

struct NamesRecord {
  std::string_view monthText;  // the month as written
  std::string_view dayText;    // the day as written
  // Empty when the text is not a whole number, so that the record matches no date; a number
  // read at the end of the file is 0.
  std::optional<std::int32_t> month;
  std::optional<std::int32_t> day;
  std::string_view names;  // begins with the character after the day

  bool isFor(std::chrono::month_day shown) const {
    return month && day && *month == static_cast<int>(static_cast<unsigned>(shown.month())) &&
           *day == static_cast<int>(static_cast<unsigned>(shown.day()));
  }
};

class NamesReader {
 public:
  explicit NamesReader(std::string_view fileBytes);
  // Nothing but the end of the file (or Ctrl-Z) is left.
  bool atEnd() const { return pos_ >= text_.size(); }
  // The next record; past the last one a record of month 0, day 0 and no names.
  NamesRecord next();

 private:
  std::string_view readNumber();
  std::string_view text_;
  char lineEnd_;
  std::size_t pos_ = 0;
};

// The names label text of a record: each comma a line break (CR), the first character
// (the blank after the day) removed.
std::string namesDisplayText(std::string_view names);

// The display text of the first record for the date, or nothing when no record matches.
std::optional<std::string> namesOfDay(std::string_view fileBytes, std::chrono::month_day day);

}  // namespace zdarki
