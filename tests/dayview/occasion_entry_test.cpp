/*
 * Tests how an OccasionEntry turns into a line of the occasions file (date as four, two and two
 * digits with dots, then the description and an urgent mark of " !!!") and back, and how
 * occasionEntryProblem names, in Polish, what keeps an entry from being written. An empty problem
 * text means the entry can be written.
 */
#include "dayview/occasion_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace zdarki {
namespace {

struct LineCase {
  OccasionEntry entry;
  std::string line;
};

// Year 0 and month 0 are written as zero-filled fields, and a year of one digit is padded to four,
// as in 0007.
const LineCase kLines[] = {
    {{1985, 4, 17, "Urodziny Kasi", false}, "1985.04.17 Urodziny Kasi"},
    {{1985, 4, 17, "Urodziny Kasi", true}, "1985.04.17 Urodziny Kasi !!!"},
    {{0, 12, 24, "Wigilia Bożego Narodzenia", true}, "0000.12.24 Wigilia Bożego Narodzenia !!!"},
    {{0, 0, 10, "Czynsz za mieszkanie", false}, "0000.00.10 Czynsz za mieszkanie"},
    {{2004, 0, 31, "Koniec miesiąca", false}, "2004.00.31 Koniec miesiąca"},
    {{7, 2, 29, "Rok siódmy", false}, "0007.02.29 Rok siódmy"},
};

TEST(OccasionEntry, IsWrittenAsTheFileHoldsItAndReadBack) {
  for (const auto& [entry, line] : kLines) {
    EXPECT_EQ(occasionLine(entry), line);
    EXPECT_EQ(occasionEntryOf(line), entry) << line;
  }
}

// Reading is lenient: "!!!" ending the text marks the row even without a blank before it and is
// taken off, while "!!!" at the start stays in the description; blanks may stand for leading
// zeros, and trailing blanks stay.
TEST(OccasionEntry, ReadsLinesAsPeopleWroteThem) {
  const struct {
    std::string line;
    OccasionEntry entry;
  } cases[] = {
      {"1985.04.17 Urodziny!!!", {1985, 4, 17, "Urodziny", true}},
      {"0000.01.01 !!! Nowy rok", {0, 1, 1, "!!! Nowy rok", false}},
      {"  85. 4. 7 Blanks before digits", {85, 4, 7, "Blanks before digits", false}},
      {"0000.05.03 Święto  ", {0, 5, 3, "Święto  ", false}},
  };
  for (const auto& [line, entry] : cases) EXPECT_EQ(occasionEntryOf(line), entry) << line;
}

TEST(OccasionEntry, LinesAFormCannotHoldGiveNothing) {
  // Day 0, a month that is not a number, a line too short for a date, a date with no description
  // and an empty line all give no entry.
  for (const std::string line : {"0000.05.00 Every day", "0000.5x.01 Bad month", "30", "0000.05.01 ", ""}) {
    EXPECT_FALSE(occasionEntryOf(line)) << line;
  }
}

TEST(OccasionEntry, ProblemsAreNamedBeforeAnythingIsWritten) {
  // With 97 characters the description fits alone but not with the urgent mark, while 96 with the
  // mark fits; 100 characters ending in "!!!" fit unmarked and 101 do not, so description and mark
  // share 100 characters.
  const std::string longText(97, 'a');
  const struct {
    OccasionEntry entry;
    FileEncoding encoding;
    std::string problem;  // a part of the message; empty: no problem
  } cases[] = {
      {{1985, 4, 17, "Urodziny Kasi", true}, FileEncoding::Utf8, ""},
      {{1985, 4, 17, "Urodziny Łucji", false}, FileEncoding::Cp1250, ""},
      {{1985, 4, 17, "День рождения Ирины", false}, FileEncoding::Utf8, ""},
      {{1985, 4, 17, "", false}, FileEncoding::Utf8, "Wpisz opis"},
      {{1985, 4, 17, "   ", false}, FileEncoding::Utf8, "Wpisz opis"},
      {{1985, 4, 17, "x", false}, FileEncoding::Utf8, "co najmniej dwa znaki"},
      {{1985, 4, 17, "ab", false}, FileEncoding::Utf8, ""},
      {{1985, 4, 17, "Tab\there", false}, FileEncoding::Utf8, ""},
      {{1985, 4, 17, "Two\nlines", false}, FileEncoding::Utf8, "znaków sterujących"},
      {{1985, 4, 17, "Escape \x1b", false}, FileEncoding::Utf8, "znaków sterujących"},
      {{2031, 4, 17, "Ślub", false}, FileEncoding::Utf8, "Rok 2031 jest za późny"},
      {{2030, 4, 17, "Ślub", false}, FileEncoding::Utf8, ""},
      {{0, 4, 17, longText, false}, FileEncoding::Utf8, ""},
      {{0, 4, 17, longText.substr(0, 96), true}, FileEncoding::Utf8, ""},
      {{0, 4, 17, longText, true}, FileEncoding::Utf8, "za długi"},
      {{0, 4, 17, longText + "!!!", false}, FileEncoding::Utf8, ""},
      {{0, 4, 17, longText + "a!!!", false}, FileEncoding::Utf8, "za długi"},
      {{1985, 4, 17, "День рождения Ирины", false}, FileEncoding::Cp1250, "nie ma znaku „Д”"},
      {{1985, 4, 17, "Tort 🎂", false}, FileEncoding::Cp1250, "nie ma znaku „🎂”"},
  };
  for (const auto& [entry, encoding, problem] : cases) {
    const std::string found = occasionEntryProblem(entry, {encoding}, "zdarki.txt");
    // Only a part of the message is checked, so the wording around it may change; an empty
    // expected problem demands an empty result.
    if (problem.empty()) {
      EXPECT_EQ(found, "") << occasionLine(entry);
    } else {
      EXPECT_NE(found.find(problem), std::string::npos) << occasionLine(entry) << ": " << found;
    }
  }
}

// A file that reads as Windows-1250 but looks saved as ISO-8859-2: a line whose letters have
// other bytes in the two is refused in Polish; letters of the same byte, and ASCII, are not.
TEST(OccasionEntryProblem, AFileThatLooksLikeIso88592TakesOnlyWhatReadsAlikeInBoth) {
  const LineForm latin2 = lineFormOf(
      "30\n0000.12.24 \xA6wi\xEAto\n0000.11.01 Msza w ko\xB6"
      "ciele\n");
  ASSERT_TRUE(latin2.looksLikeLatin2);
  const struct {
    std::string description, problem;
  } cases[] = {
      {"Świętej pamięci", "wygląda na zapisany w kodowaniu ISO-8859-2"},
      {"Imieniny Łucji", ""},  // Ł is the same byte in both
      {"Urodziny Kasi", ""},
  };
  for (const auto& c : cases) {
    const std::string found = occasionEntryProblem({0, 5, 1, c.description, false}, latin2, "zdarki.txt");
    if (c.problem.empty()) {
      EXPECT_EQ(found, "") << c.description;
    } else {
      EXPECT_NE(found.find(c.problem), std::string::npos) << c.description << ": " << found;
    }
  }
}

}  // namespace
}  // namespace zdarki
