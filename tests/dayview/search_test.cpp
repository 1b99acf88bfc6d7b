#include "dayview/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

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
      // Characters of several bytes: a whole name matches, never a part of a character.
      {" Łucji,Żanety,", "Żanety", true},
      {" Łucji,", "Łucji", true},
      {" Łucji,", "ucji", false},
      {" Mieczysława,Sławy,", "ławy", false},
      {" Mieczysława,Sławy,", "Sławy", true},
      {" Żanety,", "żanety", false},  // letter case counts for Polish letters too
      {" Людмилы,Ани,", "Ани", true},
      {" Людмилы,", "Людмил", false},
      {" Ady,😀,", "😀", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(namesTextHasName(c.names, c.name), c.found) << "[" << c.name << "] in [" << c.names << "]";
  }
}

TEST(NameDaySearch, ListsTheDaysInFileOrder) {
  EXPECT_EQ(
      nameDaySearchResult("03 04 Bogny,Ady,\r\n01 07 Ady,\r\n1 8 Bogny,\r\n12 31 Sylwestra,Ady,\r\n", "Ady"),
      "Imieniny Ady w dniach:\r4 marca\r7 stycznia\r31 grudnia");
}

// The name as typed (UTF-8) against a names file in either encoding, decoded when read.
TEST(NameDaySearch, PolishLettersTypedFindTheirDaysInBothEncodings) {
  const std::string names = "1 1 Mieczysława,Mieszka,\r\n5 8 Stanisława,\r\n11 13 Stanisława,Mikołaja,\r\n";
  for (const std::string& file : {names, utf8ToCp1250(names)}) {
    const std::string text = decodeFileText(file);
    EXPECT_EQ(nameDaySearchResult(text, "Stanisława"), "Imieniny Stanisława w dniach:\r8 maja\r13 listopada");
    EXPECT_EQ(nameDaySearchResult(text, "Mikołaja"), "Imieniny Mikołaja w dniach:\r13 listopada");
    EXPECT_EQ(nameDaySearchResult(text, "Stanislawa"), "Imieniny Stanislawa w dniach:");
  }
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
  for (const auto& c : cases) EXPECT_EQ(nameDaySearchResult(c.file, c.name), c.result) << c.what;
}

TEST(NameDaySearch, ARecordAddsOneLineHoweverOftenTheNameStandsInIt) {
  EXPECT_EQ(nameDaySearchResult("5 6 Ady,Ady,\r\n", "Ady"), "Imieniny Ady w dniach:\r6 maja");
}

TEST(NameDaySearch, TheSearchedNameIsShownAsEntered) {
  EXPECT_EQ(nameDaySearchResult("1 1 Mieczysława,\r\n", " Mieczysława"),
            "Imieniny  Mieczysława w dniach:\r1 stycznia");
}

TEST(NameDaySearch, AMalformedRecordShowsItsDayAndMonthAsWritten) {
  EXPECT_EQ(nameDaySearchResult("1x 02 Ady,\r\n13 5 Ady,\r\n2 3. Ady,\r\n2 003 Ady,\r\n", "Ady"),
            "Imieniny Ady w dniach:\r02 1x\r5 13\r3. 2\r3 lutego");
}

TEST(NameDaySearch, StopsAtTheTwentyFirstMatch) {
  std::string file;
  for (int day = 1; day <= 30; ++day) file += "7 " + std::to_string(day) + " Ady,Bogny,\r\n";
  std::string expected = "Imieniny Bogny w dniach:";
  for (int day = 1; day <= kMostSearchResults; ++day) expected += "\r" + std::to_string(day) + " lipca";
  ASSERT_EQ(kMostSearchResults, 21);
  EXPECT_EQ(nameDaySearchResult(file, "Bogny"), expected);
}

}  // namespace
}  // namespace zdarki

namespace zdarki {
namespace {

// The window's search: the strict result whenever it lists a day, otherwise the days of the
// name as a person types it.
TEST(ForgivingNameDaySearch, StrictWhenItFindsADayOtherwiseTheFormsOfTheTypedName) {
  const std::string file =
      "1 1 Mieczysława,Jana,\r\n1 25 Pawła,Miłosza,\r\n6 24 Jana,Danuty,\r\n6 29 Piotra,Pawła,\r\n"
      "7 26 Anny,Grażyny,\r\n12 9 Wiesława,Leokadii,\r\n12 13 Łucji,Otylii,\r\n";
  struct Case {
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      // Found as the file writes it: exactly the strict result.
      {"Pawła", "Imieniny Pawła w dniach:\r25 stycznia\r29 czerwca"},
      {"Jana", "Imieniny Jana w dniach:\r1 stycznia\r24 czerwca"},
      {" Mieczysława", "Imieniny  Mieczysława w dniach:\r1 stycznia"},
      // Not found so: the forgiving search, under the same heading.
      {"Pawel", "Imieniny Pawel w dniach:\r25 stycznia\r29 czerwca"},
      {"Paweł", "Imieniny Paweł w dniach:\r25 stycznia\r29 czerwca"},
      {"pawła", "Imieniny pawła w dniach:\r25 stycznia\r29 czerwca"},
      {"ŁUCJI", "Imieniny ŁUCJI w dniach:\r13 grudnia"},
      {"Łucja", "Imieniny Łucja w dniach:\r13 grudnia"},
      {" anna", "Imieniny  anna w dniach:\r26 lipca"},
      {"Wiesław", "Imieniny Wiesław w dniach:\r9 grudnia"},
      {"Grazyna", "Imieniny Grazyna w dniach:\r26 lipca"},
      // Neither finds it.
      {"Lesmira", "Imieniny Lesmira w dniach:"},
      {"", "Imieniny  w dniach:"},
      {"Paw", "Imieniny Paw w dniach:"},  // no part of a name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forgivingNameDaySearchResult(file, c.typed), c.result) << "[" << c.typed << "]";
    const bool strictFinds = nameDaySearchResult(file, c.typed).find('\r') != std::string::npos;
    if (strictFinds) {
      EXPECT_EQ(forgivingNameDaySearchResult(file, c.typed), nameDaySearchResult(file, c.typed));
    }
  }
}

TEST(ForgivingNameDaySearch, StopsAtTheTwentyFirstMatchToo) {
  std::string file;
  for (int day = 1; day <= 30; ++day) file += "7 " + std::to_string(day) + " Ady,Bogny,\r\n";
  const std::string result = forgivingNameDaySearchResult(file, "bogna");
  EXPECT_EQ(std::count(result.begin(), result.end(), '\r'), kMostSearchResults);
}

TEST(NamesTextHasAnyForm, AWholeNameFoldedAfterTheBlanksThatOpenTheText) {
  struct Case {
    const char* names;
    std::vector<std::string> forms;
    bool found;
  };
  const Case cases[] = {
      {" Pawła,Miłosza,", {"pawel", "pawla"}, true},
      {"\tPawła,", {"pawla"}, true},  // a tab after the day
      {" Pawłaka,", {"pawla"}, false},
      {" Łucji,", {"lucji"}, true},
      {" Łucji,", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(namesTextHasAnyForm(c.names, c.forms), c.found) << c.names;
}

}  // namespace
}  // namespace zdarki
