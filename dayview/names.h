#pragma once
// The names file: records of a month, a day and the names of that day in the genitive,
//   "1 2 Makarego,Izydora,\r\n"
// Before each number every character of code 0..32 is skipped, so blanks, tabs and line
// ends may stand anywhere between records and between the two numbers. A number is the run
// of characters above code 32 that follows. The names text is the rest of the line from
// the character after the day (normally one blank) up to the next CR.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zdarki {

struct NamesRecord {
  std::string_view monthText;         // the month as written
  std::string_view dayText;           // the day as written
  std::optional<std::int32_t> month;  // empty when monthText is not a whole number
  std::optional<std::int32_t> day;    // likewise
  std::string_view names;             // begins with the character after the day
  std::size_t offset = 0;             // where the month starts, in bytes from the file's start
  bool endOfFile = false;             // read past the last record: numbers 0, names empty

  bool isFor(int shownMonth, int shownDay) const {
    return month && day && *month == shownMonth && *day == shownDay;
  }
};

class NamesReader {
 public:
  explicit NamesReader(std::string_view fileBytes);
  bool atEnd() const { return pos_ >= text_.size(); }
  NamesRecord next();

 private:
  std::string_view readNumber();
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The names label text of a record: each comma a line break (CR), the first character
// (the blank after the day) removed.
std::string namesDisplayText(std::string_view names);

// The display text of the first record for the date, or nothing when no record matches.
std::optional<std::string> namesOfDay(std::string_view fileBytes, int month, int day);

}  // namespace zdarki
