// The names file shipped with the program: a complete calendar, every name findable.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dayview/date.h"
#include "dayview/names.h"
#include "dayview/search.h"
#include "dayview/tables.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// One record copied out of NamesReader, so that it outlives the reader and the view it gives.
struct DayNames {
  int month;
  int day;
  std::string names;  // as the reader gives it: the blank after the day first
};

class BundledNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // ZDARKI_SOURCE_DIR points the test at the file in the source tree. ASSERT_FALSE in SetUp
    // stops the test before any record is read if the file is missing or empty.
    bytes_ = readTextFile(std::string(ZDARKI_SOURCE_DIR) + "/data/imiona.txt").view();
    ASSERT_FALSE(bytes_.empty());
    NamesReader reader(bytes_);
    while (!reader.atEnd()) {
      const NamesRecord record = reader.next();
      // After the final line end the reader can give one empty record, with no month, no day and
      // no names. Only that record is skipped; any other record without a month or a day fails the
      // test, showing its raw text.
      if (reader.atEnd() && record.month == 0 && record.day == 0 && record.names.empty())
        break;  // the line end
      ASSERT_TRUE(record.month && record.day)
          << "malformed record: " << record.monthText << " " << record.dayText;
      records_.push_back({*record.month, *record.day, std::string(record.names)});
    }
  }

  // The names of a record, each without its comma.
  static std::vector<std::string> namesOf(const DayNames& record) {
    std::vector<std::string> names;
    // Starting at 1 skips the leading blank, and each name ends at a comma. For example, "
    // Anna,Ewa," gives "Anna" and "Ewa". Any text after the last comma is dropped.
    std::size_t start = 1;
    for (auto comma = record.names.find(',', start); comma != std::string::npos;
         start = comma + 1, comma = record.names.find(',', start)) {
      names.push_back(record.names.substr(start, comma - start));
    }
    return names;
  }

  // Counts the dates on which namesTextHasName finds the name, which is the number of result lines
  // the search should list before its cap.
  int daysWith(const std::string& name) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const DayNames& record) {
      return namesTextHasName(record.names, name);
    }));
  }

  // The lines of the search result after its heading.
  std::vector<std::string> searchLines(const std::string& name) const {
    // The lines of the result are separated by CR. The text before the first CR is the heading and
    // is left out, and each line runs up to the next CR or to the end. For example, "H\rA\rB"
    // gives "A" and "B".
    const std::string result = nameDaySearchResult(bytes_, name);
    std::vector<std::string> lines;
    for (auto cr = result.find('\r'); cr != std::string::npos;) {
      const auto next = result.find('\r', cr + 1);
      lines.push_back(result.substr(cr + 1, next == std::string::npos ? std::string::npos : next - cr - 1));
      cr = next;
    }
    return lines;
  }

  std::string bytes_;
  std::vector<DayNames> records_;
};

TEST_F(BundledNames, HasOneRecordForEveryDayOfALeapYear) {
  // 2024 is a leap year, so 29 February is a valid date for the check below.
  EXPECT_EQ(records_.size(), 366u);
  std::map<std::pair<int, int>, int> recordsOfDate;
  for (const auto& record : records_) {
    EXPECT_TRUE(isValidDate(2024y / asMonth(record.month) / asDay(record.day)))
        << record.month << " " << record.day;
    ++recordsOfDate[{record.month, record.day}];
  }
  // Every date of 2024 must have exactly one record. A missing date reads as 0 through operator[],
  // and a duplicate reads as 2. Together with the count of 366, this means there are no gaps and
  // no duplicates.
  for (DayNumber day = encodeDate(2024y / 1 / 1); day <= encodeDate(2024y / 12 / 31); ++day) {
    const std::chrono::year_month_day date = decodeDate(day);
    EXPECT_EQ((recordsOfDate[{numberOf(date.month()), numberOf(date.day())}]), 1)
        << numberOf(date.month()) << " " << numberOf(date.day());
  }
}

TEST_F(BundledNames, EveryRecordIsWellFormedAndShownOnItsDate) {
  for (const auto& record : records_) {
    SCOPED_TRACE(std::to_string(record.month) + " " + std::to_string(record.day));
    // The shortest well-formed record is the blank, one letter and the comma.
    ASSERT_GE(record.names.size(), 3u);
    EXPECT_EQ(record.names.front(), ' ');
    EXPECT_EQ(record.names.back(), ',');
    for (const auto& name : namesOf(record)) {
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(name.find(' '), std::string::npos) << name;
    }
    // Looking the date up in the raw bytes must give the same text as displaying the record read
    // here.
    EXPECT_EQ(namesOfDay(bytes_, asMonth(record.month) / asDay(record.day)), namesDisplayText(record.names));
  }
}

TEST_F(BundledNames, EveryNameIsFoundOnItsOwnDate) {
  for (const auto& record : records_) {
    const std::string ownDay = std::to_string(record.day) + " " + monthGenitive(asMonth(record.month));
    for (const auto& name : namesOf(record)) {
      EXPECT_TRUE(namesTextHasName(record.names, name)) << name << " on " << ownDay;
      const auto lines = searchLines(name);
      // The search lists one line for each date with the name, but never more than
      // kMostSearchResults lines.
      ASSERT_EQ(static_cast<int>(lines.size()), std::min(daysWith(name), kMostSearchResults)) << name;
      // Beyond the cap the own date may lie after the 21 listed days.
      if (daysWith(name) <= kMostSearchResults) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), ownDay), lines.end()) << name << " on " << ownDay;
      }
    }
  }
}

TEST_F(BundledNames, JanaHasMoreDaysThanTheSearchLists) {
  EXPECT_GT(daysWith("Jana"), kMostSearchResults);
  EXPECT_EQ(searchLines("Jana").size(), 21u);
}

}  // namespace
}  // namespace zdarki
