#include "dayview/name_forms.h"

#include <gtest/gtest.h>

#include <set>

#include "dayview/encoding.h"
#include "dayview/name_days.h"
#include "dayview/names.h"
#include "dayview/search.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

const DayNumber kFrom = encodeDate(2024y / 12 / 20);

std::string bundledNames() { return std::string(readTextFile(ZDARKI_SOURCE_DIR "/data/imiona.txt").view()); }

using DaySet = std::set<std::pair<int, int>>;

// The days on which the window's own, exact search finds a genitive.
DaySet exactDays(const std::string& file, const std::string& genitive) {
  DaySet days;
  NamesReader reader(file);
  while (!reader.atEnd()) {
    const NamesRecord record = reader.next();
    if (record.month && record.day && *record.month > 0 && namesTextHasName(record.names, genitive)) {
      days.insert({*record.month, *record.day});
    }
  }
  return days;
}

DaySet forgivingDays(const std::string& file, const std::string& typedUtf8) {
  DaySet days;
  for (const NameDay& day : nameDaysOf(NamesReader(file), typedUtf8, kFrom))
    days.insert({static_cast<int>(static_cast<unsigned>(day.date.month())),
                 static_cast<int>(static_cast<unsigned>(day.date.day()))});
  return days;
}

TEST(FoldName, DropsCaseAndDiacriticsCharacterForCharacter) {
  const struct {
    const char* typed;
    const char* folded;
  } cases[] = {
      {"Łukasza", "lukasza"},
      {"ŻANETY", "zanety"},
      {"Bogumiły,Dominika,", "bogumily,dominika,"},
      {"Wawrzyńca", "wawrzynca"},
      {"Ślub Ósmy", "slub osmy"},
      {"Źdźbło ćma ę ą", "zdzblo cma e a"},
      {"Čeněk Dvořák", "cenek dvorak"},
      {"", ""},
      {"Людмилы 😀", "Людмилы 😀"},  // beyond the code page: as typed
  };
  for (const auto& c : cases) {
    const std::string typed = c.typed;
    EXPECT_EQ(foldName(typed), c.folded) << c.typed;
    EXPECT_EQ(utf8Length(foldName(typed)), utf8Length(typed)) << c.typed;
  }
}

// Each rule of the declension, on names that stand in the bundled calendar in the
// genitive: the nominative must find exactly the days on which the window's exact search
// finds the genitive.
TEST(GenitiveCandidates, EveryRuleFindsTheBundledGenitive) {
  const struct {
    const char* nominative;
    const char* genitive;
  } cases[] = {
      {"Anna", "Anny"},
      {"Barbara", "Barbary"},
      {"Maria", "Marii"},
      {"Zofia", "Zofii"},
      {"Maja", "Mai"},
      {"Łucja", "Łucji"},
      {"Felicja", "Felicji"},
      {"Monika", "Moniki"},
      {"Olga", "Olgi"},
      {"Aniela", "Anieli"},
      {"Jerzy", "Jerzego"},
      {"Ignacy", "Ignacego"},
      {"Antoni", "Antoniego"},
      {"Paweł", "Pawła"},
      {"Piotr", "Piotra"},
      {"Łukasz", "Łukasza"},
      {"Marek", "Marka"},
      {"Jacek", "Jacka"},
      {"Aleksander", "Aleksandra"},
      {"Wawrzyniec", "Wawrzyńca"},
      {"Michał", "Michała"},
      {"Jan", "Jana"},
      {"Franciszek", "Franciszka"},
      {"Grażyna", "Grażyny"},
      {"Kaja", "Kai"},
      // Typed without Polish letters: -la and -el may stand for -ła and -eł.
      {"Pawel", "Pawła"},
      {"PAWEL", "Pawła"},
      {"Ludmila", "Ludmiły"},
      {"Michal", "Michała"},
      {"Lukasz", "Łukasza"},
      {"Daniel", "Daniela"},
      {"Gabriel", "Gabriela"},
  };
  const std::string file = bundledNames();
  for (const auto& c : cases) {
    const DaySet expected = exactDays(file, c.genitive);
    ASSERT_FALSE(expected.empty()) << c.genitive << " is not in the bundled calendar";
    EXPECT_EQ(forgivingDays(file, c.nominative), expected) << c.nominative << " -> " << c.genitive;
  }
}

// Bogumiła is also the genitive of Bogumił: the name typed as it stands finds both.
TEST(GenitiveCandidates, AFeminineNameThatIsAlsoAGenitiveFindsBoth) {
  const std::string file = bundledNames();
  DaySet both = exactDays(file, "Bogumiły");
  both.merge(exactDays(file, "Bogumiła"));
  EXPECT_EQ(forgivingDays(file, "Bogumiła"), both);
  EXPECT_EQ(forgivingDays(file, "Bogumił"), exactDays(file, "Bogumiła"));
  EXPECT_EQ(forgivingDays(file, "Bogumila"), both);  // 20 December holds Bogumiły alone
  EXPECT_TRUE(both.contains({12, 20}));
}

// However many blanks (or a tab) stand after the day, the first name is a name.
TEST(NameDaysOf, FindsTheFirstNameAfterAnyBlanks) {
  const std::string file = "12 20 Anny,\r\n12 21  Anny,\r\n12 22\tAnny,\r\n12 23 Joanny,\r\n";
  EXPECT_EQ(forgivingDays(file, "Anna"), (DaySet{{12, 20}, {12, 21}, {12, 22}}));
}

TEST(GenitiveCandidates, TheNameItselfComesFirstWithoutRepeats) {
  EXPECT_EQ(genitiveCandidates("Anna"), (std::vector<std::string>{"anna", "anny"}));
  EXPECT_EQ(genitiveCandidates("Paweł"), (std::vector<std::string>{"pawel", "pawela", "pawla"}));
  EXPECT_EQ(genitiveCandidates("Bruno"), (std::vector<std::string>{"bruno", "bruna", "brunona"}));
  EXPECT_TRUE(genitiveCandidates("").empty());
}

// The whole bundled calendar: every name, typed in any case and without Polish letters,
// finds at least every day on which it stands.
TEST(GenitiveCandidates, EveryBundledNameFindsItselfFolded) {
  const std::string file = bundledNames();
  std::set<std::string> names;
  NamesReader reader(file);
  while (!reader.atEnd()) {
    const std::string text = namesDisplayText(reader.next().names);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1) {
      if (end > start) names.insert(text.substr(start, end - start));
    }
  }
  ASSERT_GT(names.size(), 500u);
  for (const std::string& name : names) {
    const DaySet exact = exactDays(file, name);
    const DaySet typed = forgivingDays(file, upperCaseLetters(foldName(name)));
    for (const auto& day : exact) EXPECT_TRUE(typed.contains(day)) << name;
  }
}

TEST(GenitiveCandidates, PartsOfLongerNamesDoNotMatch) {
  const std::string file = bundledNames();
  const struct {
    const char* typed;
    const char* genitive;    // what the typed name does find
    const char* longerName;  // starts with the typed name; its days must not be found
  } cases[] = {{"Jan", "Jana", "Janusza"}, {"Marek", "Marka", "Marcelego"}, {"Ewa", "Ewy", "Eweliny"}};
  for (const auto& c : cases) {
    const DaySet found = forgivingDays(file, c.typed);
    const DaySet own = exactDays(file, c.genitive);
    DaySet longerOnly;
    for (const auto& day : exactDays(file, c.longerName)) {
      if (!own.contains(day)) longerOnly.insert(day);
    }
    ASSERT_FALSE(longerOnly.empty()) << c.longerName;
    for (const auto& day : longerOnly)
      EXPECT_FALSE(found.contains(day)) << c.typed << " found " << c.longerName;
  }
}

TEST(GenitiveCandidates, NamesOutsideTheCalendarFindNothing) {
  const std::string file = bundledNames();
  for (const char* typed : {"Ann", "Xyzzy", "Pawe", "a"})
    EXPECT_TRUE(forgivingDays(file, typed).empty()) << typed;
}

}  // namespace
}  // namespace zdarki
