#include "dayview/occasions.h"

#include <gtest/gtest.h>

#include <vector>

#include "../repeated_text.h"
#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "tests/support/scan_occasions.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

using testing::repeated;

// What the list shows of a row: its four texts (UTF-8) and its image.
struct ShownRow {
  std::string caption, weekday, date, description;
  int image = 1;
  friend bool operator==(const ShownRow&, const ShownRow&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
    return out << row.caption << " | " << row.weekday << " | " << row.date << " | " << row.description
               << " | " << row.image;
  }
};

// The rows of a whole file for a shown date, in file order, as the list shows them.
std::vector<ShownRow> rowsOf(const std::string& utf8File, DayNumber shown, int* window = nullptr) {
  std::vector<ShownRow> rows;
  const int days = scanOccasions(utf8File, shown, [&](const OccasionRow& row) {
    rows.push_back({row.caption(), row.weekdayText(), row.dateText(), row.description, row.image()});
  });
  if (window) *window = days;
  return rows;
}

std::string conversionMessage(const std::string& file, DayNumber shown) {
  try {
    rowsOf(file, shown);
  } catch (const ConversionError& error) {
    return error.what();
  }
  return "no error";
}

struct ResolveCase {
  std::chrono::year_month_day shown;
  std::string line;
  ShownRow row;
};

class OneLine : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(OneLine, ResolvesTheNextOccurrence) {
  const ResolveCase& c = GetParam();
  const auto rows = rowsOf("99\r\n" + c.line + "\r\n", encodeDate(c.shown));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Occurrences, OneLine,
    ::testing::Values(
        // Day 31 in a month of 30 days; day 30 in February of a common and of a leap year.
        ResolveCase{2023y / 4 / 10, "0000.04.31 xx", {"20 dni", "niedziela", "30 kwietnia", "xx", 1}},
        ResolveCase{2023y / 1 / 10, "0000.02.30 xx", {"49 dni", "wtorek", "28 lutego", "xx", 1}},
        ResolveCase{2024y / 1 / 10, "0000.02.30 xx", {"50 dni", "czwartek", "29 lutego", "xx", 1}},
        // An anniversary next year counts to next year's occurrence.
        ResolveCase{2024y / 12 / 20,
                    "1990.01.05 Ślub",
                    {"16 dni", "niedziela", "5 stycznia 1990", "Ślub (35 rocznica)", 1}},
        // 29 February next year: a leap year keeps it, a common year gives the 28th.
        ResolveCase{2023y / 12 / 20,
                    "1990.02.29 Ur.",
                    {"71 dni", "czwartek", "29 lutego 1990", "Ur. (34 rocznica)", 1}},
        ResolveCase{2024y / 12 / 20,
                    "1990.02.29 Ur.",
                    {"70 dni", "piątek", "28 lutego 1990", "Ur. (35 rocznica)", 1}},
        // Every month (month 0): this month, or the next when the day has passed.
        ResolveCase{2024y / 3 / 10, "0000.00.05 xx", {"26 dni", "piątek", "5 kwietnia", "xx", 1}},
        ResolveCase{2024y / 3 / 10, "0000.00.10 xx", {"00 dni", "niedziela", "10 marca", "xx", 1}},
        ResolveCase{2024y / 12 / 15, "0000.00.10 xx", {"26 dni", "piątek", "10 stycznia", "xx", 1}},
        ResolveCase{2024y / 2 / 1, "0000.00.31 xx", {"28 dni", "czwartek", "29 lutego", "xx", 1}},
        // Month 0 and day 0: the shown day of the next month, brought into it.
        ResolveCase{2024y / 1 / 31, "0000.00.00 xx", {"29 dni", "czwartek", "29 lutego", "xx", 1}},
        ResolveCase{2024y / 12 / 31, "0000.00.00 xx", {"31 dni", "piątek", "31 stycznia", "xx", 1}},
        // Day 0 with a month: the shown day, brought into that month.
        ResolveCase{2024y / 3 / 31, "0000.04.00 xx", {"30 dni", "wtorek", "30 kwietnia", "xx", 1}},
        // Over the year end.
        ResolveCase{2024y / 12 / 31, "0000.01.01 Nowy Rok", {"01 dni", "środa", "1 stycznia", "Nowy Rok", 1}},
        // Fields above their range are capped: month 12, day 31; a negative month is capped too.
        ResolveCase{2024y / 12 / 1, "0000.13.99 xx", {"30 dni", "wtorek", "31 grudnia", "xx", 1}},
        ResolveCase{2024y / 12 / 1, "0000.-1.05 xx", {"04 dni", "czwartek", "5 grudnia", "xx", 1}},
        // Blanks in place of leading zeros, and hexadecimal fields.
        ResolveCase{2024y / 12 / 1, "   0. 1. 5 xx", {"35 dni", "niedziela", "5 stycznia", "xx", 1}},
        ResolveCase{2024y / 12 / 1, "0000.$C.$A xx", {"09 dni", "wtorek", "10 grudnia", "xx", 1}},
        // Anniversary counts: none this year, negative ahead, capped year 2030.
        ResolveCase{
            2024y / 12 / 1, "2024.12.05 xx", {"04 dni", "czwartek", "5 grudnia 2024", "xx ( rocznica)", 1}},
        ResolveCase{
            2024y / 12 / 1, "2030.12.05 xx", {"04 dni", "czwartek", "5 grudnia 2030", "xx (-6 rocznica)", 1}},
        ResolveCase{
            2024y / 12 / 1, "2050.12.05 xx", {"04 dni", "czwartek", "5 grudnia 2050", "xx (-6 rocznica)", 1}},
        ResolveCase{2024y / 12 / 1,
                    "0001.12.05 xx",
                    {"04 dni", "czwartek", "5 grudnia 0001", "xx (2023 rocznica)", 1}},
        // The shortest occasion: 13 characters, a description of two.
        ResolveCase{2024y / 12 / 1, "0000.12.05 ab", {"04 dni", "czwartek", "5 grudnia", "ab", 1}},
        // Urgent: "!!!" in the shown description, case and place as written.
        ResolveCase{
            2024y / 12 / 1, "0000.12.24 Wigilia !!!", {"23 dni", "wtorek", "24 grudnia", "Wigilia !!!", 0}},
        ResolveCase{2024y / 12 / 1, "0000.12.24 !!", {"23 dni", "wtorek", "24 grudnia", "!!", 1}}));

// The row as data: the days left as a number, the occurrence, its weekday, the year as
// written and the anniversary count, and the urgent flag.
TEST(Occasions, ARowHoldsItsOccurrenceAsData) {
  std::vector<OccasionRow> rows;
  scanOccasions("30\r\n1990.12.24 Urodziny Kasi !!!\r\n0000.01.05 Trzech Króli\r\n",
                encodeDate(2024y / 12 / 20), [&](const OccasionRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].daysLeft, 4);
  EXPECT_EQ(rows[0].date, ((2024y / 12 / 24)));
  EXPECT_EQ(rows[0].weekday, std::chrono::Tuesday);
  EXPECT_EQ(rows[0].yearWritten, "1990");
  EXPECT_EQ(rows[0].anniversary, 34);
  EXPECT_TRUE(rows[0].urgent);
  EXPECT_EQ(rows[1].date, ((2025y / 1 / 5)));
  EXPECT_EQ(rows[1].anniversary, std::nullopt);
  EXPECT_EQ(rows[1].yearWritten, "");
  EXPECT_FALSE(rows[1].urgent);
}

TEST(Occasions, OnlyTheFirstHundredCharactersOfTheDescriptionShow) {
  const std::string hundred(100, 'd');
  const DayNumber shown = encodeDate(2024y / 12 / 1);
  // "!!!" beyond character 111 of the line is not shown and does not mark the row.
  auto rows = rowsOf("30\r\n0000.12.05 " + hundred + "!!!\r\n", shown);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].description, hundred);
  EXPECT_EQ(rows[0].image, 1);
  rows = rowsOf("30\r\n0000.12.05 " + std::string(97, 'd') + "!!!\r\n", shown);
  EXPECT_EQ(rows[0].image, 0);
  // A long description pushes the anniversary suffix out in part.
  rows = rowsOf("30\r\n2000.12.05 " + std::string(95, 'd') + "\r\n", shown);
  EXPECT_EQ(rows[0].description, std::string(95, 'd') + " (24 ");
}

// In a UTF-8 file a character takes one to four bytes: the cut after 100 characters
// counts characters and never splits one.
TEST(Occasions, TheHundredCharactersAreCharactersNotBytes) {
  const struct {
    const char* what;
    std::string description;  // as written from character 12 on
    std::string shown;
  } cases[] = {
      {"two-byte letters to the end", repeated("ż", 99) + "źx", repeated("ż", 99) + "ź"},
      {"a two-byte letter beyond the cut", std::string(100, 'd') + "ż", std::string(100, 'd')},
      {"an emoji as the 100th", std::string(99, 'd') + "😀x", std::string(99, 'd') + "😀"},
      {"an emoji as the 101st", std::string(100, 'd') + "😀", std::string(100, 'd')},
      {"three-byte signs around the cut", repeated("ł", 98) + "€€€", repeated("ł", 98) + "€€"},
      {"Cyrillic, shorter than the cut", "Людмила", "Людмила"},
  };
  for (const auto& c : cases) {
    const auto rows = rowsOf("30\n0000.12.05 " + c.description + "\n", encodeDate(2024y / 12 / 1));
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0].description, c.shown) << c.what;
    EXPECT_EQ(firstMalformedUtf8(rows[0].description), std::string_view::npos) << c.what;
  }
}

// "!!!" marks the row when it lies wholly within the 100 shown characters, counted as
// characters after Polish letters of two bytes each.
TEST(Occasions, TheUrgentMarkCountsCharacters) {
  const struct {
    std::size_t lettersBefore;  // Polish letters before the "!!!"
    int image;
  } cases[] = {{0, 0}, {96, 0}, {97, 0}, {98, 1}, {99, 1}, {100, 1}};
  for (const auto& c : cases) {
    const std::string description = repeated("ż", c.lettersBefore) + "!!!";
    const auto rows = rowsOf("30\r\n0000.12.05 " + description + "\r\n", encodeDate(2024y / 12 / 1));
    ASSERT_EQ(rows.size(), 1u) << c.lettersBefore;
    EXPECT_EQ(rows[0].image, c.image) << "the mark at character " << c.lettersBefore + 1;
  }
}

// The same file read as Windows-1250 gives the very rows of its UTF-8 twin: lines with
// their columns in ASCII, lines with Polish letters in the columns, short lines, long
// descriptions and "!!!" around the cut.
TEST(Occasions, AWindows1250FileGivesTheRowsOfItsUtf8Twin) {
  const std::string file =
      "30 dni naprzód\r\n"
      "0000.12.05 Zażółć gęślą jaźń\r\n"
      "1990ż12ż06żŚlub z separatorami\r\n"
      "0000.12.07 ż\r\n"
      "0000.12.08 żź\r\n"
      "2000.12.09 " +
      repeated("ł", 95) +
      "ąę\r\n"
      "2000.12.10 " +
      repeated("ł", 97) +
      "!!!\r\n"
      "0000.12.11 " +
      repeated("ł", 98) +
      "!!!\r\n"
      "0000.12.12 " +
      repeated("Ó", 120) +
      "\r\n"
      "0000.12.14 ćx\r\n"  // ć is E6 in Windows-1250, which leads three bytes in UTF-8
      "0000.1ż.13 zły miesiąc\r\n";
  const DayNumber shown = encodeDate(2024y / 12 / 1);
  std::vector<OccasionRow> fromUtf8, fromCp1250;
  const auto collect = [shown](const std::string& bytes, std::vector<OccasionRow>& rows) {
    try {
      scanOccasions(bytes, shown, [&rows](const OccasionRow& row) { rows.push_back(row); });
    } catch (const ConversionError& error) {
      EXPECT_STREQ(error.what(), "'1ż' is not a valid integer value");
    }
  };
  collect(file, fromUtf8);
  collect(utf8ToCp1250(file), fromCp1250);
  ASSERT_EQ(fromUtf8.size(), 8u);
  EXPECT_EQ(fromCp1250, fromUtf8);
  EXPECT_EQ(fromUtf8[1].description, "Ślub z separatorami (34 rocznica)");
  EXPECT_EQ(fromUtf8[3].description, repeated("ł", 95) + "ąę (2");
  EXPECT_TRUE(fromUtf8[4].urgent);
  EXPECT_FALSE(fromUtf8[5].urgent);
  EXPECT_EQ(fromUtf8[6].description, repeated("Ó", 100));
  EXPECT_EQ(fromUtf8[7].description, "ćx");
}

// The anniversary suffix goes after a description of up to 100 characters, and the cut
// takes it in part.
TEST(Occasions, TheSuffixFollowsACharacterCountedDescription) {
  const DayNumber shown = encodeDate(2024y / 12 / 1);
  auto rows = rowsOf("30\n2000.12.05 " + repeated("ł", 90) + "\n", shown);
  EXPECT_EQ(rows[0].description, repeated("ł", 90) + " (24 roczn");
  rows = rowsOf("30\n2000.12.05 " + repeated("ł", 100) + "\n", shown);
  EXPECT_EQ(rows[0].description, repeated("ł", 100));
}

// Fixed columns count characters too: a separator of two bytes keeps the fields in place,
// and a field holding a Polish letter is that field's characters in the message.
TEST(Occasions, ColumnsCountCharacters) {
  const DayNumber shown = encodeDate(2024y / 12 / 1);
  const auto rows = rowsOf("30\n1990·12·05·Kropki\n", shown);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].date, "5 grudnia 1990");
  EXPECT_EQ(rows[0].description, "Kropki (34 rocznica)");
  EXPECT_EQ(conversionMessage("30\n19ż0.12.05 xx\n", shown), "'19ż0' is not a valid integer value");
  EXPECT_EQ(conversionMessage("30\n1990.ł2.05 xx\n", shown), "'ł2' is not a valid integer value");
  // Thirteen characters make an occasion, however many bytes they take.
  EXPECT_EQ(rowsOf("30\n0000.12.05 ż\n", shown).size(), 0u);
  EXPECT_EQ(rowsOf("30\n0000.12.05 żż\n", shown).size(), 1u);
  EXPECT_EQ(conversionMessage("żó\n", shown), "'żó' is not a valid integer value");
}

struct WindowCase {
  std::string firstLine;
  int window;
  std::vector<std::string> captions;
};

class LookAhead : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LookAhead, ListsWhatFallsWithinTheWindow) {
  const WindowCase& c = GetParam();
  const std::string file = c.firstLine + "\r\n0000.12.01 today\r\n0000.12.08 week\r\n0001.03.09 far\r\n";
  int window = 0;
  std::vector<std::string> captions;
  for (const auto& row : rowsOf(file, encodeDate(2024y / 12 / 1), &window)) captions.push_back(row.caption);
  EXPECT_EQ(window, c.window);
  EXPECT_EQ(captions, c.captions);
}

INSTANTIATE_TEST_SUITE_P(FirstLine, LookAhead,
                         ::testing::Values(WindowCase{"0", 0, {"00 dni"}},
                                           WindowCase{"7", 7, {"00 dni", "07 dni"}},
                                           WindowCase{" 7 days ahead", 7, {"00 dni", "07 dni"}},
                                           WindowCase{"07", 7, {"00 dni", "07 dni"}},
                                           WindowCase{"6", 6, {"00 dni"}}, WindowCase{"-1", -1, {}},
                                           WindowCase{"99 <- many", 99, {"00 dni", "07 dni", "98 dni"}}));

TEST(Occasions, ConversionErrorsNameTheField) {
  const DayNumber shown = encodeDate(2024y / 12 / 1);
  EXPECT_EQ(conversionMessage("", shown), "'' is not a valid integer value");
  EXPECT_EQ(conversionMessage("\r\n0000.12.05 xx", shown), "'' is not a valid integer value");
  EXPECT_EQ(conversionMessage("7 \r\n", shown), "'7 ' is not a valid integer value");
  EXPECT_EQ(conversionMessage("30\r\n19x0.12.05 xx", shown), "'19x0' is not a valid integer value");
  EXPECT_EQ(conversionMessage("30\r\n1990.1 .05 xx", shown), "'1 ' is not a valid integer value");
  EXPECT_EQ(conversionMessage("30\r\n1990.12.5  xx", shown), "'5 ' is not a valid integer value");
  // Every field is read, whether or not the line turns out to be upcoming.
  EXPECT_EQ(conversionMessage("30\r\n1990.06.xx far away", shown), "'xx' is not a valid integer value");
}

TEST(Occasions, AnErrorMidFileKeepsTheRowsBeforeIt) {
  const std::string file =
      "30\r\n0000.12.05 first\r\n0000.12.06 second\r\n0000.zz.07 bad\r\n0000.12.08 after\r\n";
  std::vector<std::string> seen;
  EXPECT_THROW(scanOccasions(file, encodeDate(2024y / 12 / 1),
                             [&](const OccasionRow& row) { seen.push_back(row.description); }),
               ConversionError);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(Occasions, LinesTheScanPassesOver) {
  const DayNumber shown = encodeDate(2024y / 12 / 1);
  // Twelve characters or fewer, an empty line, and a line after Ctrl-Z.
  EXPECT_TRUE(rowsOf("30\r\n0000.12.05 \r\n\r\n0000.12.0\r\n", shown).empty());
  EXPECT_EQ(rowsOf("30\r\n0000.12.05 ab\r\n\x1A"
                   "0000.12.06 ab\r\n",
                   shown)
                .size(),
            1u);
  // In a file with a CR, LF alone does not end a line: here the whole file is its first line.
  EXPECT_TRUE(rowsOf("30\n0000.12.05 one\n0000.12.06 two\r", shown).empty());
  // In a file without any CR, LF ends every line.
  EXPECT_EQ(rowsOf("30\n0000.12.05 one\n0000.12.06 two\n", shown).size(), 2u);
  // The last line needs no line end.
  EXPECT_EQ(rowsOf("30\r\n0000.12.05 ab", shown).size(), 1u);
}

// For every shown date from 1990 to 2040 and a yearly line for every month and day, the
// occurrence is a real date no earlier than the shown one and at most a year and a day
// away; on the occurrence's own date nothing is left to wait.
TEST(Occasions, SweepOfShownDatesAndYearlyLines) {
  for (DayNumber shown = encodeDate(1990y / 1 / 1); shown <= encodeDate(2040y / 12 / 31); ++shown) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const Occurrence next = resolveOccurrence({1980, month, day}, shown);
        ASSERT_TRUE(isValidDate(next.civil));
        ASSERT_EQ(encodeDate(next.civil), next.date);
        ASSERT_GE(next.daysLeft, 0);
        ASSERT_LE(next.daysLeft, 366);
        ASSERT_EQ(numberOf(next.civil.month()), month);
        ASSERT_EQ(resolveOccurrence({1980, month, day}, next.date).daysLeft, 0);
      }
    }
  }
}

}  // namespace
}  // namespace zdarki

namespace zdarki {
namespace {

// The window's row commands find a row's line again by its number, as the scan counted it.
TEST(OccasionsFileLine, IsTheLineTheScanNumbered) {
  const struct {
    std::string bytes;
    int lineNumber;
    std::optional<std::string> line;
  } cases[] = {
      {"30\r\n0000.12.24 Wigilia\r\n0000.12.26 \x8Cwi\xEAto\r\n", 3, "0000.12.26 Święto"},
      {"30\n0000.12.24 Wigilia\n0000.12.26 Święto\n", 2, "0000.12.24 Wigilia"},
      {"30\r\n0000.12.24 Wigilia\nwith a lone LF\r\n", 2, "0000.12.24 Wigilia\nwith a lone LF"},
      {"30\r\n0000.12.24 Wigilia\r\n\x1A"
       "0000.12.26 after the end\r\n",
       3, std::nullopt},
      {"30\n", 2, std::nullopt},
  };
  for (const auto& [bytes, lineNumber, line] : cases)
    EXPECT_EQ(occasionsFileLine(bytes, lineNumber), line) << bytes;

  const std::string file = "30\n0000.12.26 Święto\n1990.12.24 Urodziny !!!\n";
  std::vector<OccasionRow> scanned;
  scanOccasions(file, encodeDate(2024y / 12 / 20),
                [&scanned](const OccasionRow& row) { scanned.push_back(row); });
  ASSERT_EQ(scanned.size(), 2u);
  for (const OccasionRow& row : scanned) {
    OccasionRow again =
        rowOfLine(occasionsFileLine(file, row.lineNumber).value(), encodeDate(2024y / 12 / 20));
    again.lineNumber = row.lineNumber;
    again.editorLine = row.editorLine;
    EXPECT_EQ(again, row);
  }
  EXPECT_EQ(scanned[0].lineNumber, 2);
  EXPECT_EQ(scanned[1].lineNumber, 3);
}

}  // namespace
}  // namespace zdarki

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// The scan keeps what a script is told of each row: the line as an editor counts lines (an
// LF alone inside a line of a CR file ends one too), the year of origin as read, the
// description without the anniversary suffix, and how the line repeats.
TEST(OccasionsScan, KeepsEachRowsLineYearAndRepeat) {
  struct Case {
    const char* what;
    std::string file;
    int editorLine;
    int year;
    std::string_view plain, description;
    RowRepeat repeat;
  };
  const std::string hundred(100, 'x');
  const Case cases[] = {
      {"CR LF", "30\r\n\r\n1990.12.24 Urodziny\r\n", 3, 1990, "Urodziny", "Urodziny (34 rocznica)",
       RowRepeat::Yearly},
      {"LF alone in a CR file", "30\r\na\nb\nc\r\n0000.00.24 Co miesiąc\r\n", 5, 0, "Co miesiąc",
       "Co miesiąc", RowRepeat::Monthly},
      {"LF alone in the first line", "30 a\nb\r\n0000.12.00 W grudniu\r\n", 3, 0, "W grudniu", "W grudniu",
       RowRepeat::DailyInMonth},
      {"LF file", "40\n\n\n0000.00.00 Zawsze\n", 4, 0, "Zawsze", "Zawsze", RowRepeat::Daily},
      {"a year capped", "30\n3000.12.24 Przyszłość\n", 2, 2030, "Przyszłość", "Przyszłość (-6 rocznica)",
       RowRepeat::Yearly},
      {"the suffix cut", "30\n2000.12.24 " + std::string(95, 'y') + "\n", 2, 2000, std::string_view(),
       std::string_view(), RowRepeat::Yearly},
  };
  for (const Case& c : cases) {
    std::vector<OccasionRow> rows;
    scanOccasions(c.file, encodeDate(2024y / 12 / 20),
                  [&rows](const OccasionRow& row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0].editorLine, c.editorLine) << c.what;
    EXPECT_EQ(rows[0].yearOfOrigin, c.year) << c.what;
    EXPECT_EQ(rows[0].repeat, c.repeat) << c.what;
    if (!c.plain.empty()) {
      EXPECT_EQ(rows[0].plainDescription(), c.plain) << c.what;
      EXPECT_EQ(rows[0].description, c.description) << c.what;
    } else {  // 95 letters and the suffix cut at 100 characters; the plain text is the 95
      EXPECT_EQ(rows[0].plainDescription(), std::string(95, 'y')) << c.what;
      EXPECT_EQ(rows[0].description, std::string(95, 'y') + " (24 ") << c.what;
    }
  }
}

}  // namespace
}  // namespace zdarki
