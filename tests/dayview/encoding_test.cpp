#include "dayview/encoding.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(utf8ToCp1250("\xFF"), "?");                  // malformed UTF-8
  EXPECT_EQ(cp1250ToUtf8("\x81"), "\xEF\xBF\xBD");       // undefined byte
}

TEST(Encoding, UpperCaseCoversPolishLetters) {
  EXPECT_EQ(cp1250ToUtf8(upperCaseCp1250(utf8ToCp1250("plik.dat źdźbło ąę /s"))), "PLIK.DAT ŹDŹBŁO ĄĘ /S");
  EXPECT_EQ(upperCaseCp1250("\xF7\xDF"), "\xF7\xDF");  // ÷ and ß have no capital here
}

}  // namespace
}  // namespace zdarki
