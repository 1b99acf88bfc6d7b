/*
 * Checks that linesToAppend turns UTF-8 lines into the bytes to add to an occasions file, in the
 * encoding and line end that the file's own bytes show, and reports what it cannot write. A line
 * holding a character that Windows-1250 lacks is left out and named in leftOut. A file that ends
 * in a Ctrl-Z, or whose last line has no line end, gives a warning that names the file.
 */
#include "lines_to_append.h"

#include <gtest/gtest.h>

namespace zdarki {
namespace {

// Polish letters that both encodings hold, so every variant below keeps both lines.
const std::vector<std::string> kPolishLines = {"1985.04.17 Urodziny: Łucja Żółć",
                                               "2010.09.04 Rocznica ślubu: Ola i Piotr"};

TEST(LinesToAppend, TakeTheEncodingAndLineEndsOfTheOccasionsFile) {
  const struct {
    const char* variant;
    std::string occasionsFile, expected;
  } cases[] = {
      {"Windows-1250, CR LF", "30\r\n0000.12.25 Bo\xBF" "e Narodzenie\r\n",
       "1985.04.17 Urodziny: \xA3ucja \xAF\xF3\xB3\xE6\r\n2010.09.04 Rocznica \x9Clubu: Ola i Piotr\r\n"},
      {"Windows-1250, CR", "30\r0000.12.25 Bo\xBF" "e Narodzenie\r",
       "1985.04.17 Urodziny: \xA3ucja \xAF\xF3\xB3\xE6\r2010.09.04 Rocznica \x9Clubu: Ola i Piotr\r"},
      {"Windows-1250, LF", "30\n0000.12.25 Bo\xBF" "e Narodzenie\n",
       "1985.04.17 Urodziny: \xA3ucja \xAF\xF3\xB3\xE6\n2010.09.04 Rocznica \x9Clubu: Ola i Piotr\n"},
      {"UTF-8, LF", "30\n0000.12.25 Boże Narodzenie\n",
       "1985.04.17 Urodziny: Łucja Żółć\n2010.09.04 Rocznica ślubu: Ola i Piotr\n"},
      // The mark starts the file only: appended lines carry none.
      {"UTF-8 with byte-order mark, CR LF", "\xEF\xBB\xBF" "30\r\n0000.12.25 Boże Narodzenie\r\n",
       "1985.04.17 Urodziny: Łucja Żółć\r\n2010.09.04 Rocznica ślubu: Ola i Piotr\r\n"},
      // ASCII alone reads alike in both encodings.
      {"ASCII, CR LF", "30\r\n0000.12.25 Boze Narodzenie\r\n",
       "1985.04.17 Urodziny: Łucja Żółć\r\n2010.09.04 Rocznica ślubu: Ola i Piotr\r\n"},
      {"no file", "", "1985.04.17 Urodziny: Łucja Żółć\n2010.09.04 Rocznica ślubu: Ola i Piotr\n"},
  };
  // Every case writes both lines; only the bytes change with the file's encoding and line end.
  for (const auto& c : cases) {
    // The file name only goes into leftOut and warnings, which must stay empty here.
    const LinesToAppend appended = linesToAppend(kPolishLines, c.occasionsFile, "zdarki.txt");
    EXPECT_EQ(appended.bytes, c.expected) << c.variant;
    EXPECT_TRUE(appended.leftOut.empty()) << c.variant;
    EXPECT_TRUE(appended.warnings.empty()) << c.variant;
  }
}

TEST(LinesToAppend, ALineWindows1250CannotHoldIsLeftOutAndNamedNeverWrittenWithStandIns) {
  const std::vector<std::string> lines = {"1985.04.17 Urodziny: Łucja", "1990.01.02 Urodziny: Ирина Петрова",
                                          "1991.03.04 Urodziny: Ola 🎂", "1992.05.06 Urodziny: Jiří Müller"};
  // In a Windows-1250 file the Cyrillic and emoji lines are dropped whole, while the Czech and
  // German letters are kept, so no line is written with substitute characters.
  const LinesToAppend cp1250 = linesToAppend(lines, "30\r\n0000.12.25 Bo\xBF" "e\r\n", "dane/zdarki.txt");
  EXPECT_EQ(cp1250.bytes, "1985.04.17 Urodziny: \xA3ucja\r\n1992.05.06 Urodziny: Ji\xF8\xED M\xFCller\r\n");
  ASSERT_EQ(cp1250.leftOut.size(), 2u);
  // Each message quotes the line, names the file as it was passed in, and gives the first
  // character the encoding lacks with its code point.
  EXPECT_EQ(cp1250.leftOut[0],
            "\"1990.01.02 Urodziny: Ирина Петрова\" left out: dane/zdarki.txt is in Windows-1250, which has no "
            "\"И\" (U+0418)");
  EXPECT_EQ(cp1250.leftOut[1],
            "\"1991.03.04 Urodziny: Ola 🎂\" left out: dane/zdarki.txt is in Windows-1250, which has no "
            "\"🎂\" (U+1F382)");

  // A UTF-8 file holds every character, so all four lines go out unchanged with the file's LF line
  // ends.
  const LinesToAppend utf8 = linesToAppend(lines, "30\n0000.12.25 Boże\n", "zdarki.txt");
  EXPECT_EQ(utf8.bytes, "1985.04.17 Urodziny: Łucja\n1990.01.02 Urodziny: Ирина Петрова\n"
                        "1991.03.04 Urodziny: Ola 🎂\n1992.05.06 Urodziny: Jiří Müller\n");
  EXPECT_TRUE(utf8.leftOut.empty());
}

TEST(LinesToAppend, AFileThatWouldSwallowOrJoinTheLinesIsNamed) {
  const struct {
    std::string occasionsFile, warning;  // "" for none
  } cases[] = {
      {"30\r\n0000.12.25 Bo\xBF" "e\r\n\x1A", "zdarki.txt: a Ctrl-Z ends the file"},
      {"30\r\n0000.12.25 Boze\r\n\x1A\r\n", "zdarki.txt: a Ctrl-Z ends the file"},
      {"30\r\n0000.12.25 Boze", "zdarki.txt: the last line has no line end"},
      {"30\n0000.12.25 Boze", "zdarki.txt: the last line has no line end"},
      // In a file with CR line ends a lone LF stays inside the line.
      {"30\r0000.12.25 Boze\n", "zdarki.txt: the last line has no line end"},
      {"30\r0000.12.25 Boze\r", ""},
      {"30\r\n0000.12.25 Boze\r\n", ""},
      {"30\n0000.12.25 Boze\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const LinesToAppend appended = linesToAppend(kPolishLines, c.occasionsFile, "zdarki.txt");
    if (c.warning.empty()) {
      EXPECT_TRUE(appended.warnings.empty()) << c.occasionsFile;
      continue;
    }
    ASSERT_EQ(appended.warnings.size(), 1u) << c.occasionsFile;
    // Only the warning's start is compared, so the message may go on after it; a Ctrl-Z is named
    // even when a line end follows it.
    EXPECT_TRUE(appended.warnings[0].starts_with(c.warning)) << appended.warnings[0];
  }
}

}  // namespace
}  // namespace zdarki
