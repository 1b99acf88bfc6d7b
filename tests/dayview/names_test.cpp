/*
 * Tests of NamesReader, which splits a names file into records of month, day and names text, of
 * namesDisplayText, which puts one name a line, and of namesOfDay, which looks up a month and day.
 * The readAll helper drains a reader into plain Read values so whole files compare at once; the
 * tables pin down how blanks, control characters, CR and LF, Ctrl-Z and malformed numbers are
 * read.
 */
#include "dayview/names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "dayview/date.h"
#include "dayview/encoding.h"

namespace zdarki {
namespace {

using namespace std::string_literals;

// What one record reads as; month and day are empty where the field is not a whole number.
struct Read {
  std::optional<int> month;
  std::optional<int> day;
  std::string names;
  bool operator==(const Read&) const = default;
};

// Prints a Read so that a failed comparison shows each number, or that it was not a number, and
// the names text in brackets, where leading blanks stay visible.
std::ostream& operator<<(std::ostream& out, const Read& read) {
  auto number = [](const std::optional<int>& n) { return n ? std::to_string(*n) : "(not a number)"s; };
  return out << number(read.month) << " " << number(read.day) << " [" << read.names << "]";
}

// The record read past the last one, as the reader gives it when a line end is left over.
const Read kEnd{0, 0, ""};

// Calls next until atEnd; when a line end is left after the last record, atEnd is still false and
// one more, empty record is read, which is why most cases end in kEnd. The names are copied into a
// std::string of each Read.
std::vector<Read> readAll(const std::string& bytes) {
  std::vector<Read> records;
  NamesReader reader(bytes);
  while (!reader.atEnd()) {
    const NamesRecord record = reader.next();
    records.push_back({record.month, record.day, std::string(record.names)});
  }
  return records;
}

struct ReaderCase {
  const char* what;
  std::string bytes;
  std::vector<Read> records;
};

// Each case holds a description, the file bytes and every record expected from readAll, in order.
class NamesReading : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(NamesReading, ReadsTheRecords) { EXPECT_EQ(readAll(GetParam().bytes), GetParam().records); }

INSTANTIATE_TEST_SUITE_P(
    NamesFiles, NamesReading,
    ::testing::Values(
        ReaderCase{"one record", "1 2 Makarego,Izydora,\r\n", {{1, 2, " Makarego,Izydora,"}, kEnd}},
        ReaderCase{"several blanks between the numbers", "1    2 Ady,\r\n", {{1, 2, " Ady,"}, kEnd}},
        ReaderCase{"a tab between the numbers", "1\t2 Ady,\r\n", {{1, 2, " Ady,"}, kEnd}},
        ReaderCase{"leading zeros", "01 007 Ady,\r\n", {{1, 7, " Ady,"}, kEnd}},
        ReaderCase{"month and day on different lines",
                   "3\r\n\r\n  4 Kazimierza,\r\n",
                   {{3, 4, " Kazimierza,"}, kEnd}},
        ReaderCase{"blank lines and leading blanks", "\r\n\r\n   5 6 Ady,\r\n\r\n", {{5, 6, " Ady,"}, kEnd}},
        ReaderCase{"other control characters are skipped like blanks",
                   "\x01"
                   "1\x1F\x00"
                   "2 Ady,\r\n"s,
                   {{1, 2, " Ady,"}, kEnd}},
        ReaderCase{"the last line without a line end",
                   "1 1 Ady,\r\n1 2 Bogny,",
                   {{1, 1, " Ady,"}, {1, 2, " Bogny,"}}},
        ReaderCase{"an LF alone stays in the names text",
                   "1 1 Ady,\nBasi,\r\n1 2 Bogny,\r\n",
                   {{1, 1, " Ady,\nBasi,"}, {1, 2, " Bogny,"}, kEnd}},
        ReaderCase{"a line ending in LF alone runs into the next line",
                   "1 1 Ady,\n1 2 Bogny,\r\n",
                   {{1, 1, " Ady,\n1 2 Bogny,"}, kEnd}},
        ReaderCase{"LF ends the lines of a file without any CR",
                   "1 1 Ady,\n\n1 2 Bogny,\n",
                   {{1, 1, " Ady,"}, {1, 2, " Bogny,"}, kEnd}},
        ReaderCase{"Ctrl-Z inside a names text ends the file",
                   "1 1 Ady,\x1A"
                   "Basi,\r\n1 2 Bogny,\r\n",
                   {{1, 1, " Ady,"}}},
        ReaderCase{"Ctrl-Z before a record ends the file",
                   "1 1 Ady,\r\n\x1A"
                   "1 2 Bogny,\r\n",
                   {{1, 1, " Ady,"}, kEnd}},
        ReaderCase{"a malformed month",
                   "1x 2 Ady,\r\n1 3 Bogny,\r\n",
                   {{std::nullopt, 2, " Ady,"}, {1, 3, " Bogny,"}, kEnd}},
        ReaderCase{"a malformed day", "1 2. Ady,\r\n", {{1, std::nullopt, " Ady,"}, kEnd}},
        ReaderCase{"no names", "1 2\r\n1 3 Ady,\r\n", {{1, 2, ""}, {1, 3, " Ady,"}, kEnd}},
        ReaderCase{"a tab in place of the blank after the day", "1 2\tAdy,\r\n", {{1, 2, "\tAdy,"}, kEnd}},
        ReaderCase{"the file ends after the month", "7", {{7, 0, ""}}}, ReaderCase{"an empty file", "", {}},
        ReaderCase{"a file of blanks", " \r\n\t", {kEnd}}),
    [](const auto& info) {
      // Builds the test name from the case description, each character that is not a letter or
      // digit becoming an underscore, since test names take only those; "a malformed month"
      // becomes a_malformed_month. The cast to unsigned char keeps isalnum defined for bytes above
      // 127.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// After the only record, which has no line end, atEnd is true; further calls to next still give
// month 0, day 0 and no names, however often they are made.
TEST(NamesReader, PastTheEndEveryRecordIsEmpty) {
  NamesReader reader("1 2 Ady,");
  reader.next();
  ASSERT_TRUE(reader.atEnd());
  for (int i = 0; i < 2; ++i) {
    const NamesRecord record = reader.next();
    EXPECT_EQ(record.month, 0);
    EXPECT_EQ(record.day, 0);
    EXPECT_EQ(record.names, "");
  }
}

// monthText and dayText hold the fields as written, leading zeros and stray letters kept, whatever
// the parsed numbers are.
TEST(NamesReader, KeepsTheNumbersAsWritten) {
  NamesReader reader("01 x7 Ady,\r\n");
  const NamesRecord record = reader.next();
  EXPECT_EQ(record.monthText, "01");
  EXPECT_EQ(record.dayText, "x7");
}

// namesDisplayText drops the first character of the names text, whole even when it takes several
// UTF-8 bytes, and turns every comma into a CR, so a trailing comma leaves a CR at the end.
TEST(NamesDisplayText, OneNameALine) {
  struct Case {
    std::string names;
    std::string shown;
  };
  const Case cases[] = {
      {" Ady,Bogny,Cezarego,", "Ady\rBogny\rCezarego\r"},  // three names and an empty fourth line
      {" Ady", "Ady"},                                     // one name, no comma
      {"\tAdy,", "Ady\r"},                                 // a tab after the day goes like the blank
      {"Ady,", "dy\r"},                                    // the first character goes, whatever it is
      {" ", ""},
      {"", ""},
      {" Ady,\nBasi,", "Ady\r\nBasi\r"},
      {"Łucji,Ady,", "ucji\rAdy\r"},  // a first character of two bytes goes whole
      {"😀Ady,", "Ady\r"},             // and one of four
      {" Людмилы,Ани,", "Людмилы\rАни\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(namesDisplayText(c.names), c.shown) << "[" << c.names << "]";
}

TEST(NamesOfDay, FindsTheRecordOfTheDate) {
  struct Case {
    const char* what;
    std::string file;
    int month;
    int day;
    std::optional<std::string> shown;
  };
  // A record with no names gives an empty string, not nullopt; 29 February matches only itself,
  // never 28 February or 1 March.
  const Case cases[] = {
      {"leading zeros", "01 07 Ady,\r\n", 1, 7, "Ady\r"},
      {"the first record for the date wins", "5 6 Ady,\r\n5 6 Bogny,\r\n", 5, 6, "Ady\r"},
      {"a later record", "5 6 Ady,\r\n5 7 Bogny,\r\n", 5, 7, "Bogny\r"},
      {"no record for the date", "5 6 Ady,\r\n", 6, 5, std::nullopt},
      {"29 February", "2 29 Dobrosława,\r\n3 1 Albina,\r\n", 2, 29, "Dobrosława\r"},
      {"29 February is not 28 February", "2 29 Dobrosława,\r\n", 2, 28, std::nullopt},
      {"29 February is not 1 March", "2 29 Dobrosława,\r\n", 3, 1, std::nullopt},
      {"the last line without a line end", "1 1 Ady,\r\n1 2 Bogny,", 1, 2, "Bogny\r"},
      {"a malformed month matches nothing", "1x 2 Ady,\r\n", 1, 2, std::nullopt},
      {"a malformed day matches nothing", "1 2x Ady,\r\n1 2 Bogny,\r\n", 1, 2, "Bogny\r"},
      {"no names gives an empty text", "1 2\r\n", 1, 2, ""},
      {"a record after Ctrl-Z is not read",
       "1 1 Ady,\r\n\x1A"
       "1 2 Bogny,\r\n",
       1, 2, std::nullopt},
      {"no file", "", 1, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto shown = namesOfDay(c.file, asMonth(c.month) / asDay(c.day));
    // A case's std::string is wrapped as an optional so that it compares with what namesOfDay
    // returns.
    EXPECT_EQ(shown, c.shown ? std::optional(*c.shown) : std::nullopt) << c.what;
  }
}

}  // namespace
}  // namespace zdarki
