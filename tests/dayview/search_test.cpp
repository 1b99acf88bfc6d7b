#include "dayview/search.h"

#include <gtest/gtest.h>

#include <string>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

std::string searchUtf8(const std::string& fileUtf8, const std::string& nameUtf8) {
  return cp1250ToUtf8(nameDaySearchResult(utf8ToCp1250(fileUtf8), utf8ToCp1250(nameUtf8)));
}

TEST(NamesTextHasName, OnlyAWholeNameMatches) {
  struct Case {
    const char* names;
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {" Ady,Bogny,Cezarego,", "Ady", true},       // first
      {" Ady,Bogny,Cezarego,", "Bogny", true},     // middle
      {" Ady,Bogny,Cezarego,", "Cezarego", true},  // last
      {" Ady,Bogny,Cezarego", "Cezarego", true},   // last, its comma missing: the end counts as one
      {" Ady", "Ady", true},
      {"Ady,", "Ady", true},                // right at the start nothing is needed before it
      {" Leonarda,", "Leona", false},       // the start of a longer name
      {" Arnolda,", "nolda", false},        // the end of a longer name
      {" Arnolda,", "nold", false},         // the middle of a longer name
      {" Leonarda,Leona,", "Leona", true},  // inside a longer name first, then whole
      {" Leonarda,Leona", "Leona", true},
      {" Bronisławy,Sławy,", "Sławy", true},
      {" Ady,", "ady", false},               // another letter case
      {" Kazimierza,", "Kazimierz", false},  // another grammatical case
      {" Ady,", " Ady", true},               // a leading blank, where the text has one
      {" Bogny,Ady,", " Ady", false},
      {"\tAdy,", "Ady", false},  // only a blank may open the text
      {" Ady ,", "Ady", false},
      {" Ady,", "", false},  // an empty name
      {"", "Ady", false},
      {" Ady,Bogny,", "Ady,Bogny", true},  // a name holding a comma is compared like any other
  };
  for (const auto& c : cases) {
    EXPECT_EQ(namesTextHasName(utf8ToCp1250(c.names), utf8ToCp1250(c.name)), c.found)
        << "[" << c.name << "] in [" << c.names << "]";
  }
}

TEST(NameDaySearch, ListsTheDaysInFileOrder) {
  EXPECT_EQ(searchUtf8("03 04 Bogny,Ady,\r\n01 07 Ady,\r\n1 8 Bogny,\r\n12 31 Sylwestra,Ady,\r\n", "Ady"),
            "Imieniny Ady w dniach:\r4 marca\r7 stycznia\r31 grudnia");
}

TEST(NameDaySearch, ListsNothingButTheHeading) {
  struct Case {
    const char* what;
    const char* file;
    const char* name;
    const char* result;
  };
  const Case cases[] = {
      {"no matching record", "1 1 Mieczysława,\r\n", "Mieczysław", "Imieniny Mieczysław w dniach:"},
      {"no file", "", "Ady", "Imieniny Ady w dniach:"},
      {"an empty name", "1 1 Ady,\r\n", "", "Imieniny  w dniach:"},
      {"a record after Ctrl-Z",
       "1 1 Bogny,\r\n\x1A"
       "1 2 Ady,\r\n",
       "Ady", "Imieniny Ady w dniach:"},
  };
  for (const auto& c : cases) EXPECT_EQ(searchUtf8(c.file, c.name), c.result) << c.what;
}

TEST(NameDaySearch, ARecordAddsOneLineHoweverOftenTheNameStandsInIt) {
  EXPECT_EQ(searchUtf8("5 6 Ady,Ady,\r\n", "Ady"), "Imieniny Ady w dniach:\r6 maja");
}

TEST(NameDaySearch, TheSearchedNameIsShownAsEntered) {
  EXPECT_EQ(searchUtf8("1 1 Mieczysława,\r\n", " Mieczysława"),
            "Imieniny  Mieczysława w dniach:\r1 stycznia");
}

TEST(NameDaySearch, AMalformedRecordShowsItsDayAndMonthAsWritten) {
  EXPECT_EQ(searchUtf8("1x 02 Ady,\r\n13 5 Ady,\r\n2 3. Ady,\r\n2 003 Ady,\r\n", "Ady"),
            "Imieniny Ady w dniach:\r02 1x\r5 13\r3. 2\r3 lutego");
}

TEST(NameDaySearch, StopsAtTheTwentyFirstMatch) {
  std::string file;
  for (int day = 1; day <= 30; ++day) file += "7 " + std::to_string(day) + " Ady,Bogny,\r\n";
  std::string expected = "Imieniny Bogny w dniach:";
  for (int day = 1; day <= kMostSearchResults; ++day) expected += "\r" + std::to_string(day) + " lipca";
  ASSERT_EQ(kMostSearchResults, 21);
  EXPECT_EQ(searchUtf8(file, "Bogny"), expected);
}

}  // namespace
}  // namespace zdarki
