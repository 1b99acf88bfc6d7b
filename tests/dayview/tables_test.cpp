/*
 * Checks the Polish text tables: weekday names from Sunday, month names in genitive and
 * nominative, quarter digits by month, and zodiac glyphs with the Unicode symbols drawn for them.
 * An index outside a table gives an empty string rather than failing, and the longest names are
 * measured in characters, not bytes.
 */
#include "dayview/tables.h"

#include <gtest/gtest.h>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

// Pairs a month number with the text expected for it.
struct Entry {
  int index;
  const char* text;
};

// Sunday leads because std::chrono::weekday numbers it 0 in c_encoding, which the failure message
// prints.
TEST(Tables, WeekdayNamesFromSunday) {
  struct Weekday {
    std::chrono::weekday day;
    const char* text;
  };
  using namespace std::chrono;
  // clang-format off
  const Weekday expected[] = {{Sunday, "niedziela"}, {Monday, "poniedziałek"}, {Tuesday, "wtorek"},
                              {Wednesday, "środa"}, {Thursday, "czwartek"},  {Friday, "piątek"},
                              {Saturday, "sobota"}};
  // clang-format on
  for (const Weekday& row : expected) EXPECT_EQ(weekdayName(row.day), row.text) << row.day.c_encoding();
}

TEST(Tables, MonthNamesInBothCases) {
  struct Month {
    int month;
    const char* genitive;
    const char* nominative;
  };
  // clang-format off
  const Month expected[] = {
      {1, "stycznia", "styczeń"},      {2, "lutego", "luty"},
      {3, "marca", "marzec"},             {4, "kwietnia", "kwiecień"},
      {5, "maja", "maj"},                 {6, "czerwca", "czerwiec"},
      {7, "lipca", "lipiec"},             {8, "sierpnia", "sierpień"},
      {9, "września", "wrzesień"},  {10, "października", "październik"},
      {11, "listopada", "listopad"},      {12, "grudnia", "grudzień"},
  };
  // clang-format on
  for (const Month& row : expected) {
    // The genitive follows a day number in dates, as in 4 marca; the nominative stands alone.
    EXPECT_EQ(monthGenitive(std::chrono::month(row.month)), row.genitive) << row.month;
    EXPECT_EQ(monthNominative(std::chrono::month(row.month)), row.nominative) << row.month;
  }
}

// The longest names fill their twelve characters and are not cut.
TEST(Tables, TheLongestNamesAreWholeAtTwelveCharacters) {
  // utf8Length counts characters: poniedziałek and października have 12 characters but 13 bytes
  // each, since ł and ź take two bytes in UTF-8.
  EXPECT_EQ(utf8Length(weekdayName(std::chrono::Monday)), 12u);
  EXPECT_EQ(utf8Length(monthGenitive(std::chrono::October)), 12u);
}

// Three months per quarter: months 1 to 3 give 1, and months 10 to 12 give 4.
TEST(Tables, QuarterDigitsByMonth) {
  // clang-format off
  const Entry expected[] = {{1, "1"}, {2, "1"},  {3, "1"},  {4, "2"},  {5, "2"},  {6, "2"},
                            {7, "3"}, {8, "3"},  {9, "3"},  {10, "4"}, {11, "4"}, {12, "4"}};
  // clang-format on
  for (const Entry& row : expected)
    EXPECT_EQ(quarterDigit(std::chrono::month(row.index)), row.text) << row.index;
}

TEST(Tables, AnIndexOutsideATableGivesNothing) {
  // 8 and 255 are used because std::chrono::weekday turns 7 into Sunday, so 7 would not leave the
  // table; 0 and 13 lie just outside the twelve months.
  for (const unsigned index : {8U, 255U}) EXPECT_EQ(weekdayName(std::chrono::weekday(index)), "") << index;
  for (const unsigned index : {0U, 13U}) {
    EXPECT_EQ(monthGenitive(std::chrono::month(index)), "") << index;
    EXPECT_EQ(monthNominative(std::chrono::month(index)), "") << index;
    EXPECT_EQ(quarterDigit(std::chrono::month(index)), "") << index;
  }
  // Sign numbers run from 1 to 12, so 0 and 13 fall outside.
  EXPECT_EQ(zodiacGlyph(0), "");
  EXPECT_EQ(zodiacGlyph(13), "");
}

// The glyph of each sign and the Unicode symbol the window draws for it.
TEST(Tables, ZodiacGlyphsAndTheirSymbols) {
  // The glyph string lists the glyphs of signs 1 to 12 in order, matching zodiacGlyph for each
  // number below.
  EXPECT_EQ(zodiacGlyphs(), "ghi^_`abcdef");
  struct Sign {
    int number;
    const char* glyph;
    const char* symbol;
  };
  // clang-format off
  const Sign expected[] = {
      {1, "g", "\u2651"},  {2, "h", "\u2652"}, {3, "i", "\u2653"}, {4, "^", "\u2648"},
      {5, "_", "\u2649"},  {6, "`", "\u264A"}, {7, "a", "\u264B"}, {8, "b", "\u264C"},
      {9, "c", "\u264D"},  {10, "d", "\u264E"}, {11, "e", "\u264F"}, {12, "f", "\u2650"},
  };
  // clang-format on
  for (const Sign& row : expected) {
    EXPECT_EQ(zodiacGlyph(row.number), row.glyph) << row.number;
    // zodiacSymbolUtf8 takes a glyph character, not a sign number, and gives the UTF-8 text of its
    // symbol.
    EXPECT_EQ(zodiacSymbolUtf8(row.glyph[0]), row.symbol) << row.number;
  }
}

TEST(Tables, CharactersOutsideTheGlyphsHaveNoSymbol) {
  // ']' and 'j' sit just before and just after the glyph characters in ASCII, while NUL, 'A' and
  // 'z' lie further off.
  for (const char other : {'\0', ']', 'j', 'A', 'z'}) EXPECT_EQ(zodiacSymbolUtf8(other), "") << int{other};
}

}  // namespace
}  // namespace zdarki
