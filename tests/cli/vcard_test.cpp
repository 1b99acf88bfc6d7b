#include "vcard.h"

#include <gtest/gtest.h>

namespace zdarki {
namespace {

std::string card(const std::string& properties) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + properties + "END:VCARD\r\n";
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(OccasionsFromVcards, DatesInEveryForm) {
  const struct {
    std::string properties, lines;
  } cases[] = {
      {"FN:Anna\r\nBDAY:1985-04-17\r\n", "1985.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY:19850417\r\n", "1985.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY:--0417\r\n", "0000.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY:--04-17\r\n", "0000.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY:1985-04-17T10:30:00+02:00\r\n", "1985.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY:0000-02-29\r\n", "0000.02.29 Urodziny: Anna\n"},  // no year: 29 February is a day
      {"FN:Anna\r\nBDAY:--0229\r\n", "0000.02.29 Urodziny: Anna\n"},
      {"FN:Anna\r\nbday:1985-04-17\r\n", "1985.04.17 Urodziny: Anna\n"},  // names are case-blind
      {"FN:Ola i Piotr\r\nANNIVERSARY:2010-09-04\r\n", "2010.09.04 Rocznica ślubu: Ola i Piotr\n"},
      {"FN:Ola i Piotr\r\nX-ANNIVERSARY:2010-09-04\r\n", "2010.09.04 Rocznica ślubu: Ola i Piotr\n"},
      {"FN:Ola\r\nANNIVERSARY:2010-09-04\r\nX-ANNIVERSARY:2010-09-04\r\n",
       "2010.09.04 Rocznica ślubu: Ola\n"},
      {"FN:Anna\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-04-17\r\n", "0000.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1985-04-17\r\n", "1985.04.17 Urodziny: Anna\n"},
      // Dates that name no day, or no day of the calendar, give no line.
      {"FN:Anna\r\nBDAY:1985-04\r\n", ""},
      {"FN:Anna\r\nBDAY:1985\r\n", ""},
      {"FN:Anna\r\nBDAY:---17\r\n", ""},
      {"FN:Anna\r\nBDAY:1985-02-29\r\n", ""},
      {"FN:Anna\r\nBDAY:1985-13-01\r\n", ""},
      {"FN:Anna\r\nBDAY;VALUE=text:19850417\r\n", ""},
      {"FN:Anna\r\nTEL:19850417\r\n", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(joined(occasionsFromVcards(card(c.properties)).lines), c.lines) << c.properties;
}

TEST(OccasionsFromVcards, NamesInEveryForm) {
  const struct {
    std::string properties, name;
  } cases[] = {
      {"FN:Jan Kowalski\r\nN:Nowak;Adam;;;\r\n", "Jan Kowalski"},
      {"N:Kowalski;Jan;Maria;dr;\r\n", "Jan Maria Kowalski"},
      {"N:Kowalski\\;Nowak;Jan;;;\r\n", "Jan Kowalski;Nowak"},
      {"ORG:Firma Krzak\r\n", "Firma Krzak"},
      {"FN:Jan\\,\\nKowalski\\\\\r\n", "Jan, Kowalski\\"},
      {"FN:  Jan \t  Kowalski \r\n", "Jan Kowalski"},
      {"FN:Jan\x1b]0;tytuł\x07Kowalski\r\n", "Jan ]0;tytuł Kowalski"},
      {"FN:Ja\r\n n Kow\r\n\talski\r\n", "Jan Kowalski"},
      {"FN;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=A3ucja\r\n", "Łucja"},
      {"FN;ENCODING=QUOTED-PRINTABLE:=C5=81ucja=\r\n =C5=81=\r\nada\r\n", "Łucja Łada"},
      {"FN;QUOTED-PRINTABLE:=A3ucja\r\n", "Łucja"},  // not UTF-8 and no set named: Windows-1250
      {"item2.FN;TYPE=\"a;b:c\":Ewa\r\n", "Ewa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(joined(occasionsFromVcards(card(c.properties + "BDAY:--0101\r\n")).lines),
              "0000.01.01 Urodziny: " + c.name + "\n")
        << c.properties;
  }
}

TEST(OccasionsFromVcards, WhatIsPassedOverIsSaid) {
  const auto result = occasionsFromVcards(card("FN:Anna\r\nBDAY:circa 1800\r\n") +
                                          card("BDAY:1985-04-17\r\n") + card("FN:Bez dat\r\n"));
  EXPECT_TRUE(result.lines.empty());
  EXPECT_EQ(joined(result.notes),
            "Anna: BDAY 'circa 1800' is no date with a month and a day\n"
            "a contact without a name: BDAY 1985-04-17 has nobody to name in the line\n");
}

TEST(OccasionsFromVcards, OnlyTheOuterCardCounts) {
  const std::string agent = "BEGIN:VCARD\r\nFN:Sekretarka\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n";
  const auto result = occasionsFromVcards(card("FN:Szef\r\nAGENT:\r\n" + agent + "BDAY:1950-05-05\r\n") +
                                          "FN:poza wizytówką\r\nBDAY:1999-09-09\r\n");
  EXPECT_EQ(joined(result.lines), "1950.05.05 Urodziny: Szef\n");
}

}  // namespace
}  // namespace zdarki
