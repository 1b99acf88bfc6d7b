#include "vcard.h"

#include <gtest/gtest.h>

#include "dayview/encoding.h"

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
      // Dates exported as text: read when the text is a date, as Google and khard write them.
      {"FN:Anna\r\nBDAY;VALUE=text:19850417\r\n", "1985.04.17 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY;VALUE=text:--0521\r\n", "0000.05.21 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY;VALUE=TEXT:1990-05-22\r\n", "1990.05.22 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY;VALUE=text:circa 1950\r\n", ""},
      // Apple's year for "no year", with its parameter or after an export dropped it; 1900 only
      // where the parameter names it.
      {"FN:Anna\r\nBDAY:1604-05-09\r\n", "0000.05.09 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY;X-APPLE-OMIT-YEAR=1900:1900-05-09\r\n", "0000.05.09 Urodziny: Anna\n"},
      {"FN:Anna\r\nBDAY:1900-05-09\r\n", "1900.05.09 Urodziny: Anna\n"},
      {"FN:Anna\r\nTEL:19850417\r\n", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(joined(occasionsFromVcards(card(c.properties)).lines), c.lines) << c.properties;
}

// Every address book's way of writing a birthday or an anniversary, and the other dates
// they hold, which are passed over with a note.
TEST(OccasionsFromVcards, TheAddressBooksAnniversaries) {
  const struct {
    std::string properties, lines, notes;
  } cases[] = {
      {"X-EVOLUTION-ANNIVERSARY:2010-09-04\r\n", "2010.09.04 Rocznica ślubu: Ola\n", ""},
      // Apple: the meaning is in the label of the date's group, before or after it.
      {"item1.X-ABDATE;type=pref:2010-09-04\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n",
       "2010.09.04 Rocznica ślubu: Ola\n", ""},
      {"ITEM2.X-ABLABEL:_$!<Anniversary>!$_\r\nitem1.X-ABDATE:2001-01-01\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n"
       "item2.X-ABDATE:2010-09-04\r\n",
       "2010.09.04 Rocznica ślubu: Ola\n",
       "Ola: X-ABDATE 2001-01-01 labelled 'Other' passed over: only anniversaries and birthdays are "
       "occasions\n"},
      {"item3.X-ABDATE;X-APPLE-OMIT-YEAR=1604:1604-09-04\r\nitem3.X-ABLabel:_$!<Anniversary>!$_\r\n",
       "0000.09.04 Rocznica ślubu: Ola\n", ""},
      {"item1.X-ABDATE:2015-06-01\r\nitem1.X-ABLabel:Poznaliśmy się\r\n", "",
       "Ola: X-ABDATE 2015-06-01 labelled 'Poznaliśmy się' passed over: only anniversaries and birthdays are "
       "occasions\n"},
      {"X-ABDATE:2015-06-01\r\n", "",
       "Ola: X-ABDATE 2015-06-01 without a label passed over: only anniversaries and birthdays are "
       "occasions\n"},
      // Outlook, KDE.
      {"X-MS-ANNIVERSARY:20100904\r\n", "2010.09.04 Rocznica ślubu: Ola\n", ""},
      {"X-MS-ANNIVERSARY;VALUE=DATE:2010-09-04\r\n", "2010.09.04 Rocznica ślubu: Ola\n", ""},
      {"X-KADDRESSBOOK-X-Anniversary:2010-09-04\r\n", "2010.09.04 Rocznica ślubu: Ola\n", ""},
      // Android: event types 1 (anniversary) and 3 (birthday); 2 (other) and 0 (the label's own) are not
      // occasions.
      {"X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;2010-09-04;1;;;;;;;;;;;;;\r\n",
       "2010.09.04 Rocznica ślubu: Ola\n", ""},
      {"X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;--09-04;3;;;;;;;;;;;;;\r\n",
       "0000.09.04 Urodziny: Ola\n", ""},
      {"X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;2015-06-01;0;Poznaliśmy się;;;;;;;;;;;;\r\n",
       "",
       "Ola: X-ANDROID-CUSTOM contact_event 2015-06-01 of type 0 'Poznaliśmy się' passed over: only "
       "anniversaries "
       "and birthdays are occasions\n"},
      {"X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;2015-06-01;2;;;;;;;;;;;;;\r\n", "",
       "Ola: X-ANDROID-CUSTOM contact_event 2015-06-01 of type 2 passed over: only anniversaries and "
       "birthdays are "
       "occasions\n"},
      {"X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;2010-13-04;1;;;;;;;;;;;;;\r\n", "",
       "Ola: X-ANDROID-CUSTOM '2010-13-04': there is no month 13\n"},
      {"X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Olka;1;;;;;;;;;;;;;\r\n", "", ""},
  };
  for (const auto& c : cases) {
    const auto result = occasionsFromVcards(card("FN:Ola\r\n" + c.properties));
    EXPECT_EQ(joined(result.lines), c.lines) << c.properties;
    EXPECT_EQ(joined(result.passedOver) + joined(result.notes), c.notes) << c.properties;
    // A date that is no occasion is passed over as meant; a date that cannot be read fails.
    EXPECT_EQ(result.notes.empty(), c.notes.find("passed over") != std::string::npos || c.notes.empty())
        << c.properties;
  }
}

TEST(OccasionsFromVcards, NamesInEveryForm) {
  const struct {
    std::string properties, name;
  } cases[] = {
      {"FN:Jan Kowalski\r\nN:Nowak;Adam;;;\r\n", "Jan Kowalski"},
      {"N:Kowalski;Jan;Maria;dr;\r\n", "Jan Maria Kowalski"},
      {"N:Kowalski\\;Nowak;Jan;;;\r\n", "Jan Kowalski;Nowak"},
      {"ORG:Firma Krzak\r\n", "Firma Krzak"},
      {"ORG:Firma;Dział Kadr;Sekcja\r\n", "Firma Dział Kadr Sekcja"},  // the organisation, then its units
      {"N:Nowak;Anna;;;\r\nORG:Firma\r\n", "Anna Nowak"},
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

// The same occasion under the contact's other names, for an occasions file that cannot
// hold the first: N after FN; ORG only for a card that names no person.
TEST(OccasionsFromVcards, OtherNamesAreOtherForms) {
  const struct {
    std::string properties, otherForms;
  } cases[] = {
      {"FN:Ирина Петрова\r\nN:Petrova;Irina;;;\r\nORG:Firma\r\n", "0000.01.01 Urodziny: Irina Petrova\n"},
      {"FN:Anna Nowak\r\nN:Nowak;Anna;;;\r\n", ""},  // the same name once
      {"ORG:Firma\r\n", ""},
  };
  for (const auto& c : cases) {
    const auto result = occasionsFromVcards(card(c.properties + "BDAY:--0101\r\n"));
    ASSERT_EQ(result.otherForms.size(), 1U) << c.properties;
    EXPECT_EQ(joined(result.otherForms.front()), c.otherForms) << c.properties;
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

// A date that names no day of the calendar is reported with the reason.
TEST(OccasionsFromVcards, DatesOutsideTheCalendarSayWhy) {
  const struct {
    std::string date, note;
  } cases[] = {
      {"1990-02-29", "Anna: BDAY '1990-02-29': 1990 has no 29 February\n"},
      {"1985-13-01", "Anna: BDAY '1985-13-01': there is no month 13\n"},
      {"19850001", "Anna: BDAY '19850001': there is no month 0\n"},
      {"1985-04-31", "Anna: BDAY '1985-04-31': April has no day 31\n"},
      {"--0230", "Anna: BDAY '--0230': February has no day 30\n"},
      {"1985-04-00", "Anna: BDAY '1985-04-00': there is no day 0\n"},
      {"1985-04", "Anna: BDAY '1985-04' is no date with a month and a day\n"},
  };
  for (const auto& c : cases) {
    const auto result = occasionsFromVcards(card("FN:Anna\r\nBDAY:" + c.date + "\r\n"));
    EXPECT_TRUE(result.lines.empty()) << c.date;
    EXPECT_EQ(joined(result.notes), c.note) << c.date;
  }
}

// UTF-16 with its byte-order mark, as Windows tools save text: little or big end first.
std::string utf16(std::string_view utf8, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  const auto unit = [&](char16_t value) {
    const char low = static_cast<char>(value & 0xFF), high = static_cast<char>(value >> 8);
    out += littleEndian ? std::string{low, high} : std::string{high, low};
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t code = nextCodePoint(utf8, pos);
    if (code < 0x10000) {
      unit(static_cast<char16_t>(code));
    } else {
      unit(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

// Whole files as address books and other programs write them: the lines found, and the
// notes that make the run end with status 1.
TEST(OccasionsFromVcards, FilesAsTheyCome) {
  const std::string anna = card("FN:Łucja 😀\r\nBDAY:1985-04-17\r\n");
  const std::string line = "1985.04.17 Urodziny: Łucja 😀\n";
  const struct {
    const char* what;
    std::string bytes, lines, notes;
  } cases[] = {
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + anna, line, ""},
      {"UTF-16, little end first", utf16(anna, true), line, ""},
      {"UTF-16, big end first", utf16(anna, false), line, ""},
      {"UTF-16 cut in a character", utf16(anna, true) + "\x41", line,
       "the file is not UTF-16LE to its end; read as far as it is valid\n"},
      {"empty", "", "", "no vCard found\n"},
      {"iCalendar", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:19850417\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "", "no vCard found\n"},
      {"no END:VCARD at the end", "BEGIN:VCARD\r\nFN:Anna\r\nBDAY:1985-04-17\r\n",
       "1985.04.17 Urodziny: Anna\n", "the file ends inside a vCard (Anna)\n"},
      {"no END:VCARD before the next card", "BEGIN:VCARD\r\nFN:Anna\r\nBDAY:1985-04-17\r\n" + anna,
       "1985.04.17 Urodziny: Anna\n" + line, "Anna: the vCard has no END:VCARD\n"},
      {"LF alone", "BEGIN:VCARD\nFN:Anna\nBDAY:1985-04-17\nEND:VCARD\n", "1985.04.17 Urodziny: Anna\n", ""},
  };
  for (const auto& c : cases) {
    const auto result = occasionsFromVcards(c.bytes);
    EXPECT_EQ(joined(result.lines), c.lines) << c.what;
    EXPECT_EQ(joined(result.notes), c.notes) << c.what;
  }
}

// Quoted-printable that breaks off is read as far as it is valid, with a note naming the
// contact; a value ending in "=" never takes the line of the next property.
TEST(OccasionsFromVcards, MalformedQuotedPrintable) {
  const std::string qp = "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:";
  const struct {
    std::string properties, lines, notes;
  } cases[] = {
      {qp + "=C5=81ucja Nowak=C5\r\nBDAY:1985-04-17\r\n", "1985.04.17 Urodziny: Łucja Nowak\n",
       "Łucja Nowak: FN is not UTF-8 from byte C5 on; read as far as it is valid\n"},
      {qp + "=C5=81ucja=ZZNowak\r\nBDAY:1985-04-17\r\n", "1985.04.17 Urodziny: Łucja\n",
       "Łucja: FN has malformed quoted-printable '=ZZ'; read as far as it is valid\n"},
      {qp + "=C5=81ucja=\r\nBDAY:1985-04-17\r\n", "1985.04.17 Urodziny: Łucja\n",
       "Łucja: FN ends in '=' with no line to go on in; read as far as it is valid\n"},
      {qp + "=C5=81ucja=\r\nitem1.X-ABDATE:2010-09-04\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n",
       "2010.09.04 Rocznica ślubu: Łucja\n",
       "Łucja: FN ends in '=' with no line to go on in; read as far as it is valid\n"},
      {qp + "=C5=81ucja=\r\nX-KADDRESSBOOK-X-Anniversary:2010-09-04\r\nBDAY:1985-04-17\r\n",
       "2010.09.04 Rocznica ślubu: Łucja\n1985.04.17 Urodziny: Łucja\n",
       "Łucja: FN ends in '=' with no line to go on in; read as far as it is valid\n"},
      // The last property of a card: END:VCARD is never swallowed.
      {"FN:Ola\r\nBDAY;ENCODING=QUOTED-PRINTABLE:1985-04-17=\r\n", "1985.04.17 Urodziny: Ola\n",
       "Ola: BDAY ends in '=' with no line to go on in; read as far as it is valid\n"},
      // A line that only looks like a property goes on the value.
      {qp + "Ala=\r\n ma kota: Mruczka\r\nBDAY:1985-04-17\r\n", "1985.04.17 Urodziny: Ala ma kota: Mruczka\n",
       ""},
      {qp + "Ala=\r\nkot:Mruczek\r\nBDAY:1985-04-17\r\n", "1985.04.17 Urodziny: Alakot:Mruczek\n", ""},
  };
  for (const auto& c : cases) {
    const auto result = occasionsFromVcards(card(c.properties));
    EXPECT_EQ(joined(result.lines), c.lines) << c.properties;
    EXPECT_EQ(joined(result.notes), c.notes) << c.properties;
  }
}

// The content lines are put together in one pass: however many soft line breaks, folds or
// bare line feeds a value has, each byte is looked at a bounded number of times.
TEST(OccasionsFromVcards, ReadingIsLinearInTheInput) {
  constexpr int kBreaks = 100000;
  std::string softBreaks = "FN;ENCODING=QUOTED-PRINTABLE:", softBreaksNoColon = "FN;QUOTED-PRINTABLE",
              folds = "FN:", lineFeeds = "FN:Anna\r\n";
  for (int i = 0; i < kBreaks; ++i) {
    softBreaks += "a=\r\n";
    softBreaksNoColon += "a=\r\n";
    folds += "a=\r\n ";
    lineFeeds += "\n";
  }
  const struct {
    const char* what;
    std::string properties;
    std::size_t nameLength;
  } cases[] = {
      {"soft line breaks", softBreaks + "b\r\n", kBreaks + 1},
      {"soft line breaks before the colon", softBreaksNoColon + ":b\r\nN:;Anna;;;\r\n", 4},
      {"folds", folds + "b\r\n", 2 * kBreaks + 1},
      {"bare line feeds", lineFeeds, 4},
  };
  for (const auto& c : cases) {
    const std::string bytes = card(c.properties + "BDAY:--0101\r\n");
    VcardReadingWork work;
    const auto result = occasionsFromVcards(bytes, &work);
    ASSERT_EQ(result.lines.size(), 1U) << c.what;
    EXPECT_EQ(result.lines.front().size(), std::string("0000.01.01 Urodziny: ").size() + c.nameLength)
        << c.what;
    EXPECT_LE(work.bytesVisited, 3 * bytes.size()) << c.what;  // at most 2 today
    EXPECT_GE(work.bytesVisited, bytes.size()) << c.what;      // every byte is read
  }
}

TEST(OccasionsFromVcards, OnlyTheOuterCardCounts) {
  const std::string agent = "BEGIN:VCARD\r\nFN:Sekretarka\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n";
  const auto result = occasionsFromVcards(card("FN:Szef\r\nAGENT:\r\n" + agent + "BDAY:1950-05-05\r\n") +
                                          "FN:poza wizytówką\r\nBDAY:1999-09-09\r\n");
  EXPECT_EQ(joined(result.lines), "1950.05.05 Urodziny: Szef\n");
}

}  // namespace
}  // namespace zdarki
