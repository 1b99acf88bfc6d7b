#include "dayview/encoding.h"

#include <gtest/gtest.h>

#include <optional>

#include "dayview/text_file.h"

namespace zdarki {
namespace {

TEST(Encoding, PolishLettersSurviveTheRoundTrip) {
  const std::string utf8 = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ €„”–";
  const std::string cp = utf8ToCp1250(utf8);
  EXPECT_EQ(cp.size(), 24u);  // one byte a character
  EXPECT_EQ(cp1250ToUtf8(cp), utf8);
}

TEST(Encoding, KnownBytes) {
  EXPECT_EQ(utf8ToCp1250("ą"), "\xB9");
  EXPECT_EQ(utf8ToCp1250("ł"), "\xB3");
  EXPECT_EQ(utf8ToCp1250("ń"), "\xF1");
  EXPECT_EQ(utf8ToCp1250("ś"), "\x9C");
  EXPECT_EQ(utf8ToCp1250("ź"), "\x9F");
}

TEST(Encoding, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(utf8ToCp1250("a\u2648b"), "a?b");
  EXPECT_EQ(utf8ToCp1250("\xFF"), "?");             // malformed UTF-8
  EXPECT_EQ(cp1250ToUtf8("\x81"), "\xEF\xBF\xBD");  // undefined byte
}

TEST(Encoding, TheFiveUndefinedBytesAreTheOnesReadAsReplacement) {
  std::string undefined;
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = static_cast<char>(byte);
    EXPECT_EQ(isUndefinedInCp1250(ch), cp1250ToUtf8(std::string(1, ch)) == "\xEF\xBF\xBD") << byte;
    if (isUndefinedInCp1250(ch)) undefined += ch;
  }
  EXPECT_EQ(undefined, "\x81\x83\x88\x90\x98");
}

TEST(Encoding, UpperCaseCoversPolishLetters) {
  EXPECT_EQ(upperCaseLetters("plik.dat źdźbło ąę /s"), "PLIK.DAT ŹDŹBŁO ĄĘ /S");
  EXPECT_EQ(upperCaseLetters("÷ß"), "÷ß");  // no capital here
}

// Letter case as the code page has it, on every one of its letters; characters outside
// it stay as they are, malformed bytes too.
TEST(Encoding, LetterCaseOfTheCodePageBothWays) {
  const struct {
    const char* small;
    const char* capital;
  } cases[] = {
      {"ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ"},
      {"šśťžźľŕáâăäĺçčéęëěíîďđńňóôőöřůúűüýţ", "ŠŚŤŽŹĽŔÁÂĂÄĹÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ"},
      {"abc xyz 09", "ABC XYZ 09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upperCaseLetters(c.small), c.capital) << c.small;
    EXPECT_EQ(lowerCaseLetters(c.capital), c.small) << c.capital;
  }
  const struct {
    const char* text;
    const char* upper;
  } others[] = {{"Людмила", "Людмила"}, {"😀", "😀"}, {"ß÷µ", "ß÷µ"}, {"a\xFF\xC5", "A\xFF\xC5"}};
  for (const auto& c : others) EXPECT_EQ(upperCaseLetters(c.text), c.upper) << c.text;
}

// Well-formed and ill-formed sequences as the Unicode standard's table of well-formed
// byte sequences draws the line: the ends of every range, and one step past each.
struct Utf8Case {
  const char* what;
  std::string bytes;
  bool wellFormed;
};

const Utf8Case kUtf8Cases[] = {
    {"empty", "", true},
    {"ASCII", "Urodziny 1", true},
    {"U+0080, the first two-byte form", "\xC2\x80", true},
    {"U+07FF, the last two-byte form", "\xDF\xBF", true},
    {"U+0800, the first three-byte form", "\xE0\xA0\x80", true},
    {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", true},
    {"U+E000, just above the surrogates", "\xEE\x80\x80", true},
    {"U+FFFF", "\xEF\xBF\xBF", true},
    {"U+10000, the first four-byte form", "\xF0\x90\x80\x80", true},
    {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true},
    {"Polish letters", "Łucja, żółć", true},
    {"overlong NUL in two bytes", "\xC0\x80", false},
    {"overlong slash in two bytes", "\xC0\xAF", false},
    {"overlong U+007F in two bytes", "\xC1\xBF", false},
    {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", false},
    {"overlong slash in three bytes", "\xE0\x80\xAF", false},
    {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", false},
    {"U+D800, the first surrogate", "\xED\xA0\x80", false},
    {"U+DFFF, the last surrogate", "\xED\xBF\xBF", false},
    {"a surrogate pair written as two sequences", "\xED\xA0\xBD\xED\xB8\x80", false},
    {"U+110000, above the last code point", "\xF4\x90\x80\x80", false},
    {"lead byte F5", "\xF5\x80\x80\x80", false},
    {"a five-byte form", "\xF8\x88\x80\x80\x80", false},
    {"a six-byte form", "\xFC\x84\x80\x80\x80\x80", false},
    {"FE", "\xFE", false},
    {"FF", "\xFF", false},
    {"a continuation byte alone", "a\x80", false},
    {"the last continuation byte alone", "\xBF", false},
    {"a two-byte form cut short", "\xC5", false},
    {"a three-byte form cut short", "\xE2\x82", false},
    {"a four-byte form cut short", "\xF0\x9F\x98", false},
    {"a lead byte before ASCII",
     "\xC5"
     "a",
     false},
    {"a three-byte form with ASCII in the middle", "\xE2(\xA1", false},
    {"Windows-1250 Polish letters", "\xA3ucja \xBF\xF3\xB3\xE6", false},
};

TEST(Utf8, WellFormedAsTheStandardSays) {
  for (const Utf8Case& c : kUtf8Cases) {
    EXPECT_EQ(firstMalformedUtf8(c.bytes) == std::string_view::npos, c.wellFormed) << c.what;
  }
}

TEST(Utf8, FindsTheFirstMalformedByte) {
  EXPECT_EQ(firstMalformedUtf8("ab\xC0\x80"), 2u);
  EXPECT_EQ(firstMalformedUtf8("\xC5\xBA\xED\xA0\x80"), 2u);
  EXPECT_EQ(firstMalformedUtf8("\xE2\x82"), 0u);
}

// A second reading of the rule, written the long way: gather the bits the lead byte
// promises, then demand the value's shortest form, no surrogate and at most U+10FFFF.
std::optional<std::size_t> referenceLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0)
    length = 2, value = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, value = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, value = lead & 0x07;
  else
    return std::nullopt;
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  const std::size_t shortest = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
  if (shortest != length || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return std::nullopt;
  return length;
}

// Every sequence of one to three bytes, and four-byte sequences over every pair of first
// bytes with the ends of the continuation range after them.
TEST(Utf8, AgreesWithTheLongReadingOnEverySequence) {
  std::string bytes(3, '\0');
  int disagreements = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      for (int third = 0; third < 256; ++third) {
        bytes = {static_cast<char>(first), static_cast<char>(second), static_cast<char>(third)};
        if (utf8SequenceLength(bytes, 0) != referenceLength(bytes).value_or(0)) ++disagreements;
      }
    }
  }
  for (int first = 0xF0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      for (const int rest : {0x7F, 0x80, 0xBF, 0xC0}) {
        bytes = {static_cast<char>(first), static_cast<char>(second), static_cast<char>(rest),
                 static_cast<char>(rest)};
        if (utf8SequenceLength(bytes, 0) != referenceLength(bytes).value_or(0)) ++disagreements;
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

TEST(Utf8, MalformedSequencesAreNotDecodedIntoLetters) {
  // An overlong "ł" must not come out as the letter.
  EXPECT_EQ(utf8ToCp1250("\xE0\x85\x82"), "???");
  EXPECT_EQ(utf8ToCp1250("\xF0\x9F\x98\x80 ok"), "? ok");  // well-formed, outside the code page
}

struct EncodingCase {
  const char* what;
  std::string bytes;
  FileEncoding encoding;
};

TEST(FileEncoding, Utf8ByItsMarkOrByAWellFormedByteAbove127) {
  const EncodingCase cases[] = {
      {"an empty file", "", FileEncoding::Cp1250},
      {"ASCII alone", "30\r\n0000.12.24 Wigilia\r\n", FileEncoding::Cp1250},
      {"the byte-order mark and ASCII",
       "\xEF\xBB\xBF"
       "30\n",
       FileEncoding::Utf8},
      {"the byte-order mark before malformed bytes", "\xEF\xBB\xBF\xA3ucja\n", FileEncoding::Utf8},
      {"UTF-8 Polish letters", "Urodziny Łucji\n", FileEncoding::Utf8},
      {"Windows-1250 Polish letters", "Urodziny \xA3ucji\r\n", FileEncoding::Cp1250},
      {"an overlong form", "Urodziny \xC0\xAF\n", FileEncoding::Cp1250},
      {"a surrogate", "Urodziny \xED\xA0\x80\n", FileEncoding::Cp1250},
      {"the byte-order mark later in the file", "a\xEF\xBB\xBF", FileEncoding::Utf8},
  };
  for (const EncodingCase& c : cases) EXPECT_EQ(fileEncoding(c.bytes), c.encoding) << c.what;
}

// A UTF-8 file with a few stray bytes stays UTF-8: at most 16 of them, and fewer than its
// well-formed sequences of two bytes or more. Polish text in Windows-1250 has far more stray
// bytes than sequences, even where two of its letters happen to form one (Ó before Ł).
TEST(FileEncoding, AFewStrayBytesLeaveAUtf8FileUtf8) {
  const std::string utf8 = "30\n0000.01.01 Urodziny Łucji\n0000.02.02 Żółć\n";  // 5 sequences
  const std::string cp1250 = "30\r\n0000.01.01 Urodziny \xA3ucji\r\n0000.02.02 \xAF\xF3\xB3\xE6\r\n";
  const EncodingCase cases[] = {
      {"a stray byte at the start", "\xFF" + utf8, FileEncoding::Utf8},
      {"in the middle",
       "30\n0000.01.01 Uro\xFF"
       "dziny Łucji\n0000.02.02 Żółć\n",
       FileEncoding::Utf8},
      {"at the end", utf8 + "\xFF", FileEncoding::Utf8},
      {"the first byte of a letter alone", utf8 + "\xC5 koniec", FileEncoding::Utf8},
      {"a letter cut short at the end", utf8 + "\xC5", FileEncoding::Utf8},
      {"four stray bytes, five sequences", utf8 + "\xFF\xFE\x80\x81", FileEncoding::Utf8},
      {"as many stray bytes as sequences", utf8 + "\xFF\xFE\x80\x81\xFF", FileEncoding::Cp1250},
      {"17 stray bytes among 100 sequences",
       std::string(17, '\xFF') + std::string(50, 'x') +
           [] {
             std::string letters;
             for (int i = 0; i < 100; ++i) letters += "ż";
             return letters;
           }(),
       FileEncoding::Cp1250},
      {"a stray byte and no sequence",
       "30\n0000.01.01 Uro\xFF"
       "dziny\n",
       FileEncoding::Cp1250},
      {"Windows-1250 Polish text", cp1250, FileEncoding::Cp1250},
      {"Windows-1250 with Ó before Ł", cp1250 + "0000.03.03 \xD3\xA3 \xB9\xE6\r\n", FileEncoding::Cp1250},
  };
  for (const EncodingCase& c : cases) EXPECT_EQ(fileEncoding(c.bytes), c.encoding) << c.what;
  EXPECT_EQ(decodeFileText("\xFF" + utf8), "\uFFFD" + utf8);
  EXPECT_EQ(decodeFileText(utf8 + "\xC5 koniec"), utf8 + "\uFFFD koniec");
}

// The bundled occasions file in the old program's encoding, and the fixtures written in it.
TEST(FileEncoding, TheBundledWindows1250FilesStayWindows1250) {
  for (const char* file :
       {"/data/zdarki-windows-1250.txt", "/tests/fixtures/cli/old_format/zdarki.txt",
        "/tests/fixtures/cli/ics_edges/zdarki.txt", "/tests/fixtures/cli/check/zdarki.txt"}) {
    const std::string bytes = readFileBytes(std::string(ZDARKI_SOURCE_DIR) + file);
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(fileEncoding(bytes), FileEncoding::Cp1250) << file;
  }
}

TEST(FileEncoding, DecodedOnceIntoTheProgramsText) {
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
    bool asItStands;  // no decoding needed
  } cases[] = {
      {"Windows-1250", "Urodziny \xA3ucji\r\n", "Urodziny Łucji\r\n", false},
      {"Windows-1250, its undefined byte", "a\x81", "a\uFFFD", false},
      {"UTF-8", "Urodziny Łucji\n", "Urodziny Łucji\n", true},
      {"UTF-8 beyond the code page", "Людмила 😀\n", "Людмила 😀\n", true},
      {"ASCII", "30\r\n", "30\r\n", true},
      {"the byte-order mark is not text",
       "\xEF\xBB\xBF"
       "30\r\n",
       "30\r\n", false},
      {"malformed after the mark", "\xEF\xBB\xBF\xFF\r\n", "\uFFFD\r\n", false},
      {"an overlong form after the mark", "\xEF\xBB\xBF\xC0\xAFx", "\uFFFD\uFFFDx", false},
      {"an empty file", "", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeFileText(c.bytes), c.text) << c.what;
    EXPECT_EQ(isTextAsItStands(c.bytes), c.asItStands) << c.what;
  }
}

TEST(Utf8, WellFormedReplacesEachMalformedByte) {
  EXPECT_EQ(wellFormedUtf8("Łucja"), "Łucja");
  EXPECT_EQ(wellFormedUtf8("\xA3ucja"), "\uFFFDucja");
  EXPECT_EQ(wellFormedUtf8("a\xE2\x82"
                           "b"),
            "a\uFFFD\uFFFDb");                                      // a form cut short
  EXPECT_EQ(wellFormedUtf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate
}

// Positions counted in characters: one to four bytes each, never cut.
TEST(Utf8, CountsAndAdvancesByCharacters) {
  const struct {
    const char* text;
    std::size_t from, characters;
    std::size_t at;  // the byte reached
  } cases[] = {
      {"abcdef", 0, 3, 3},    {"abcdef", 2, 10, 6},                  // the end comes first
      {"łódź", 0, 2, 4},                                             // ł and ó, two bytes each
      {"łódź", 0, 4, 7},      {"aжb", 0, 2, 3},                      // Cyrillic: two bytes
      {"a€b", 0, 2, 4},                                              // the euro sign: three bytes
      {"a😀b", 0, 2, 5},                                              // an emoji: four bytes
      {"a😀b", 1, 1, 5},       {"😀😀", 0, 0, 0},      {"x", 5, 1, 1},  // from beyond the end: the end
      {"a\xFF\xC5", 0, 5, 3},                                        // malformed: never beyond the end
  };
  for (const auto& c : cases)
    EXPECT_EQ(utf8Advance(c.text, c.from, c.characters), c.at) << c.text << " " << c.from;
  EXPECT_EQ(utf8Length(""), 0u);
  EXPECT_EQ(utf8Length("Zażółć gęślą jaźń"), 17u);
  EXPECT_EQ(utf8Length("Людмила 😀"), 9u);
  EXPECT_EQ(firstCharacters("Ślęża😀!", 5), "Ślęża");
  EXPECT_EQ(firstCharacters("Ślęża😀!", 6), "Ślęża😀");
}

}  // namespace
}  // namespace zdarki
