#include "file_check.h"

#include <gtest/gtest.h>

#include <map>

#include "../repeated_text.h"
#include "dayview/date.h"
#include "dayview/encoding.h"

namespace zdarki {
namespace {

using testing::repeated;

using namespace std::string_literals;

std::vector<Problem> occasionsProblems(const std::string& utf8) {
  return checkOccasionsFile(utf8ToCp1250(utf8));
}

std::string messages(const std::vector<Problem>& problems) {
  std::string all;
  for (const Problem& problem : problems) all += std::to_string(problem.line) + ": " + problem.message + "\n";
  return all;
}

TEST(CheckOccasionsFile, ReportsEachProblemWithItsLineInEitherEncoding) {
  const struct {
    std::string file;
    const char* expected;
  } cases[] = {
      {"30\r\n0000.12.24 Wigilia\r\n", ""},
      {"30\r\n\r\n0000.12.24 Wigilia", ""},  // empty lines and a last line without an end are fine
      {"", "1: '' is not a valid integer value\n"},
      {"3x\r\n", "1: '3x' is not a valid integer value\n"},
      {"-1\r\n", "1: a window of -1 days lists nothing\n"},
      {"30\r\n0000.7 .25 lipiec\r\n", "2: '7 ' is not a valid integer value\n"},
      {"30\r\nab  .x .y  trzy\r\n",
       "2: 'ab  ' is not a valid integer value\n2: 'x ' is not a valid integer value\n"
       "2: 'y ' is not a valid integer value\n"},
      {"30\r\n0000.13.01 miesiąc\r\n", "2: month 13 is read as 12\n"},
      {"30\r\n0000.12.32 dzień\r\n", "2: day 32 is read as 31\n"},
      {"30\r\n-001.01.01 rok\r\n", "2: year -1 is read as 2030\n"},
      {"30\r\n0000.01.-5 dzień\r\n", "2: day -5 is read as 31\n"},
      {"30\r\n2031.01.01 rok\r\n", "2: year 2031 is read as 2030\n"},
      {"30\r\n$7E0.$C.$1 szesnastkowo\r\n", ""},  // 2016, 12 and 1
      {"30\r\n0000.01.01 \r\n", "2: a line of 11 characters is passed over: an occasion takes at least 13\n"},
      {"30\r\n0000.01.01 a\r\n",
       "2: a line of 12 characters is passed over: an occasion takes at least 13\n"},
      {"30\r\n0000.01.01 ab\r\n", ""},
      {"30\n0000.01.01 Nowy Rok\n", ""},  // a file without any CR: LF ends its lines
      {"30\r\n0000.01.01 a\nb\r\n0000.13.01 xy\r\n",
       "2: lines 2-3 are read as one line: a line feed alone does not end a line\n4: month 13 is read as 12\n"
       "0: mixes line ends: 3 CR LF, 0 CR alone, 1 LF alone\n"},
      {"30\r\n0000.01.01 ab\r0000.01.02 cd\r\n", "0: mixes line ends: 2 CR LF, 1 CR alone, 0 LF alone\n"},
      {"30\r\n0000.01.01 " + std::string(100, 'd') + "!!!\r\n",
       "2: the \"!!!\" at character 112 reaches beyond the 100 characters shown: the occasion does not "
       "blink\n"},
      {"30\r\n0000.01.01 " + std::string(98, 'd') + "!!!\r\n",  // two of the three shown
       "2: the \"!!!\" at character 110 reaches beyond the 100 characters shown: the occasion does not "
       "blink\n"},
      {"30\r\n0000.01.01 " + std::string(97, 'd') + "!!!\r\n", ""},
      {"30\r\n0000.01.01 !!! " + std::string(100, 'd') + "!!!\r\n", ""},  // the first one blinks
      {"30\r\n0000.02.31 the day is brought into its month\r\n", ""},
      {"30\r\nkrótka\r\n\x1a\r\n",
       "2: a line of 6 characters is passed over: an occasion takes at least 13\n"},
      {"30\r\n\x1a"
       "0000.01.01 ukryta\r\n",
       "2: a Ctrl-Z ends the file here: the text after it is never read\n"},
      // Polish letters take two bytes in UTF-8: lengths and places count characters.
      {"30\n0000.01.01 " + repeated("ż", 97) + "!!!\n", ""},
      {"30\n0000.01.01 " + repeated("ż", 98) + "!!!\n",
       "2: the \"!!!\" at character 110 reaches beyond the 100 characters shown: the occasion does not "
       "blink\n"},
      {"30\n0000.01.01 Zażółć gęślą " + repeated("ł", 100) + "!!!\n",
       "2: the \"!!!\" at character 125 reaches beyond the 100 characters shown: the occasion does not "
       "blink\n"},
      {"30\nkrótka\n", "2: a line of 6 characters is passed over: an occasion takes at least 13\n"},
      {"30\n0000.01.01 ż\n", "2: a line of 12 characters is passed over: an occasion takes at least 13\n"},
      {"30\n0000.01.01 żź\n", ""},
      {"30\n0000·01·01·Kropki 😀\n", ""},  // separators of two bytes: the fields stay in place
      {"30\n0000.0ł.01 Święto\n", "2: '0ł' is not a valid integer value\n"},
  };
  // Each file as written in Windows-1250 and in UTF-8: the same problems in the same places.
  for (const auto& c : cases) {
    EXPECT_EQ(messages(occasionsProblems(c.file)), c.expected) << c.file;
    EXPECT_EQ(messages(checkOccasionsFile(c.file)), c.expected) << "UTF-8: " << c.file;
  }
}

// A complete names file for 2000, a leap year, with `changes` in place of some records.
std::string namesFile(const std::map<std::pair<int, int>, std::string>& changes = {}) {
  std::string file;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= daysInMonth(std::chrono::year{2000} / asMonth(month)); ++day) {
      const auto change = changes.find({month, day});
      file += change != changes.end() ? change->second
                                      : std::to_string(month) + " " + std::to_string(day) + " Imienia,\r\n";
    }
  }
  return utf8ToCp1250(file);
}

TEST(CheckNamesFile, ReportsEachProblemWithItsLine) {
  const struct {
    std::map<std::pair<int, int>, std::string> changes;
    const char* expected;
  } cases[] = {
      {{}, ""},
      {{{{1, 1}, "01  01 Mieczysława,\r\n\r\n"}}, ""},  // leading zeros, more blanks, a blank line
      {{{{1, 2}, "1 2x Makarego,\r\n"}},
       "2: '2x' is not a whole number: the record matches no date\n0: no record for 2 stycznia\n"},
      {{{{1, 2}, "1 2 Makarego,\r\n2 30 Nikogo,\r\n"}},
       "3: month 2, day 30 is no date: the record matches no date\n"},
      {{{{1, 2}, "1 2 Makarego,\r\n13 1 Nikogo,\r\n"}},
       "3: month 13, day 1 is no date: the record matches no date\n"},
      {{{{1, 2}, "1 2\r\n"}}, "2: the record names nobody\n"},
      {{{{1, 2}, "1 2 Makarego,\r\n1 2 Izydora,\r\n"}},
       "3: a second record for 2 stycznia: only the one on line 2 is shown\n"},
      {{{{1, 2}, "1 2 Makarego,\nIzydora,\r\n"}},
       "2: lines 2-3 are read as one line: a line feed alone does not end a line\n"
       "0: mixes line ends: 366 CR LF, 0 CR alone, 1 LF alone\n"},
      {{{{2, 29}, ""}}, "0: no record for 29 lutego\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(messages(checkNamesFile(namesFile(c.changes))), c.expected);
}

TEST(CheckNamesFile, AnEmptyFileLacksEveryDayOfTheYear) {
  const auto problems = checkNamesFile("");
  EXPECT_EQ(problems.size(), 366u);
  EXPECT_EQ(problems.front().message, "no record for 1 stycznia");
}

// Problems of the bytes themselves, written here as they stand in the file.
TEST(CheckOccasionsFile, ReportsTheBytesOfEitherEncoding) {
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"30\n0000.01.01 Urodziny Łucji\n", ""},
      {"\xEF\xBB\xBF"
       "30\r\n0000.01.01 Urodziny Łucji\r\n",
       ""},
      {"30\r\n0000.01.01 Urodziny \xA3ucji\r\n", ""},
      {"30\r\n0000.01.01 a\x81\x81\r\n0000.01.01 b\x98\r\n",  // the first of a line only
       "2: byte 0x81 is no character in Windows-1250\n3: byte 0x98 is no character in Windows-1250\n"},
      {"\xEF\xBB\xBF"
       "30\n0000.01.01 a\xC0\xAF\n",
       "2: byte 0xC0 at column 13 is no character in UTF-8: it shows as U+FFFD\n"
       "2: byte 0xAF at column 14 is no character in UTF-8: it shows as U+FFFD\n"},
      {"\xFF\xFE"
       "3\0"
       "0\0\r\0\n\0"s,
       "0: neither UTF-8 nor Windows-1250 (UTF-16, or not text at all): save it as UTF-8\n"},
      {"30\r\n0000.01.01 a\0b\r\n"s,
       "0: neither UTF-8 nor Windows-1250 (UTF-16, or not text at all): save it as UTF-8\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(messages(checkOccasionsFile(c.bytes)), c.expected) << c.bytes;
}

// What users really have: a first line that is an occasion, a file saved as ISO-8859-2,
// a tab before the fields, a date without its leading zeros, a NUL byte in a line.
TEST(CheckOccasionsFile, NamesTheCauseOfWhatUsersReallyWrite) {
  const struct {
    const char* what;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"an occasion on the first line", "1985.04.17 Urodziny Kasi\n0000.12.24 Wigilia\n",
       "1: the first line looks like an occasion, but it holds the days ahead (read as 19): the occasion is "
       "never "
       "listed; put a line such as 30 above it\n"},
      {"a first line with a note after the window", "30 dni naprzód\n", ""},
      // More days than two digits hold: only the first two are read.
      {"365 days ahead", "365\n",
       "1: only the first two characters of the first line are read: \"365\" gives 36 days ahead (at most "
       "99)\n"},
      {"100 days ahead, a note after", "100 dni\n",
       "1: only the first two characters of the first line are read: \"100\" gives 10 days ahead (at most "
       "99)\n"},
      {"a one-digit window", "7\n", ""},
      {"a line of one character", "30\nx\n",
       "2: a line of 1 character is passed over: an occasion takes at least 13\n"},
      {"ISO-8859-2",
       "30\n0000.12.24 \xA6wi\xEAto\n0000.11.01 Msza w ko\xB6"
       "ciele\n0000.05.01 Pa\xBC"
       "dziernik\n",
       "3: looks like ISO-8859-2: the byte 0xB6 between letters is \"¶\" in Windows-1250, which the program "
       "reads; "
       "save the file as UTF-8\n"},
      {"Windows-1250 with a plus-minus sign",
       "30\r\n0000.12.24 Temperatura \xB1"
       "5 stopni\r\n",
       ""},
      {"a tab before the fields", "30\n\t0000.05.01 Majówka\n",
       "2: '\t000' is not a valid integer value (a tab before or between the fields counts as one character: "
       "the "
       "fields stand in fixed columns, write blanks or zeros, as 0000.05.01)\n"
       "2: '.0' is not a valid integer value\n2: '.0' is not a valid integer value\n"},
      {"a date without leading zeros", "30\n0000.5.1 Majówka\n",
       "2: '5.' is not a valid integer value (the fields stand in fixed columns: write \"0000.05.01 "
       "Majówka\")\n"
       "2: ' M' is not a valid integer value\n"},
      {"a short unpadded date", "30\n0.5.1 Maj\n",
       "2: a line of 9 characters is passed over: an occasion takes at least 13 (the fields stand in fixed "
       "columns: write \"0000.05.01 Maj\")\n"},
      // The window reads a file with a NUL byte all the same: every line is checked, and
      // the message shows the NUL whole.
      {"a NUL byte beside month 13", "30\r\n0000.12.24 a\0b\r\n0000.13.01 miesiąc\r\n0000.0\0.01 xyz\r\n"s,
       "3: month 13 is read as 12\n4: '0\0' is not a valid integer value\n"
       "0: neither UTF-8 nor Windows-1250 (UTF-16, or not text at all): save it as UTF-8\n"s},
  };
  for (const auto& c : cases) EXPECT_EQ(messages(checkOccasionsFile(c.bytes)), c.expected) << c.what;
}

// A UTF-8 file with a few stray bytes is read as UTF-8, and each stray byte is named by
// its line and column: at the start, in the middle, at the end, inside a Polish letter
// (its first byte alone), and in the first line after the byte-order mark.
TEST(CheckOccasionsFile, NamesEachStrayByteOfAUtf8File) {
  const std::string body = "0000.01.01 Urodziny Łucji\n0000.02.02 Żółć\n";
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"\xFF"
       "30\n" +
           body,
       "1: byte 0xFF at column 1 is no character in UTF-8: it shows as U+FFFD\n"
       "1: '\uFFFD3' is not a valid integer value\n"},
      {"30\n0000.01.01 Uro\xFF"
       "dziny Łucji\n0000.02.02 Żółć\n",
       "2: byte 0xFF at column 15 is no character in UTF-8: it shows as U+FFFD\n"},
      {"30\n" + body + "0000.03.03 koniec\xFF",
       "4: byte 0xFF at column 18 is no character in UTF-8: it shows as U+FFFD\n"},
      {"30\n" + body + "0000.03.03 \xC5 koniec\n",  // the first byte of Ł alone
       "4: byte 0xC5 at column 12 is no character in UTF-8: it shows as U+FFFD\n"},
      {"\xEF\xBB\xBF"
       "3\xFF\n" +
           body,
       "1: byte 0xFF at column 2 is no character in UTF-8: it shows as U+FFFD\n"
       "1: '3\uFFFD' is not a valid integer value\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileFormText(c.bytes).substr(0, 5), "UTF-8") << c.bytes;
    EXPECT_EQ(messages(checkOccasionsFile(c.bytes)), c.expected) << c.bytes;
  }
}

TEST(FileFormText, NamesTheEncodingAndTheLineEnds) {
  const struct {
    std::string bytes;
    const char* form;
  } cases[] = {
      {"30\r\n0000.12.24 Wigilia\r\n", "Windows-1250, CR LF"},
      {"30\r\n0000.12.24 Wigilia Bo\xBF"
       "ego\r\n",
       "Windows-1250, CR LF"},
      {"30\n0000.01.01 Łucja\n", "UTF-8, LF"},
      {"\xEF\xBB\xBF"
       "30\r\n",
       "UTF-8 with byte-order mark, CR LF"},
      {"30\r0000.12.24 Wigilia\r", "Windows-1250, CR"},
      {"30\r\n0000.12.24 Wigilia\n", "Windows-1250, mixed line ends"},
      {"30\r\n\x1A\n\n", "Windows-1250, CR LF"},  // what follows a Ctrl-Z is never read
      {"30", "Windows-1250, one line"},
      {"\xFE\xFF\0003\0000"s, "neither UTF-8 nor Windows-1250"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileFormText(c.bytes), c.form) << c.bytes;
}

TEST(ProblemLine, NamesTheFileAndTheLineInUtf8) {
  EXPECT_EQ(problemLine("dir/zdarki.txt", {3, "'7 ' is not a valid integer value"}),
            "dir/zdarki.txt:3: '7 ' is not a valid integer value");
  EXPECT_EQ(problemLine("imiona.txt", {0, "no record for 29 lutego"}), "imiona.txt: no record for 29 lutego");
}

}  // namespace
}  // namespace zdarki
