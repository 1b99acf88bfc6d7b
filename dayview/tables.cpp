/*
 * Looks up Polish day-sheet words in static tables, returning references that stay valid for the
 * program's life; out-of-range input yields a reference to one shared empty string. The zodiac
 * helpers map sign numbers to symbol-font characters and those characters to Unicode symbols by
 * offset.
 */
#include "tables.h"

#include <array>
#include <string_view>

#include "encoding.h"

namespace zdarki {
namespace {

const std::string& none() {
  static const std::string kNone;
  return kNone;
}

const std::string& ofMonth(const std::array<std::string, 12>& table, std::chrono::month month) {
  // ok() holds for months 1..12, which index the table from 0: March, month 3, reads entry 2.
  return month.ok() ? table[static_cast<unsigned>(month) - 1] : none();
}

}  // namespace

const std::string& weekdayName(std::chrono::weekday day) {
  // In the order of weekday::c_encoding(): 0 = Sunday .. 6 = Saturday.
  static const std::array<std::string, 7> table = {"niedziela", "poniedziałek", "wtorek", "środa",
                                                   "czwartek",  "piątek",       "sobota"};
  // An invalid weekday, whose encoding would pass the table's end, gets the empty string.
  return day.ok() ? table[day.c_encoding()] : none();
}

const std::string& monthGenitive(std::chrono::month month) {
  static const std::array<std::string, 12> table = {"stycznia", "lutego",       "marca",     "kwietnia",
                                                    "maja",     "czerwca",      "lipca",     "sierpnia",
                                                    "września", "października", "listopada", "grudnia"};
  return ofMonth(table, month);
}

const std::string& monthNominative(std::chrono::month month) {
  static const std::array<std::string, 12> table = {"styczeń",  "luty",        "marzec",   "kwiecień",
                                                    "maj",      "czerwiec",    "lipiec",   "sierpień",
                                                    "wrzesień", "październik", "listopad", "grudzień"};
  return ofMonth(table, month);
}

const std::string& quarterDigit(std::chrono::month month) {
  static const std::array<std::string, 12> table = {"1", "1", "1", "2", "2", "2",
                                                    "3", "3", "3", "4", "4", "4"};
  return ofMonth(table, month);
}

const std::string& zodiacGlyphs() {
  static const std::string glyphs = "ghi^_`abcdef";
  return glyphs;
}

std::string zodiacGlyph(int signNumber) {
  // Sign 1 takes the string's first character; numbers outside 1..12 would index past it.
  if (signNumber < 1 || signNumber > 12) return {};
  return zodiacGlyphs().substr(static_cast<std::size_t>(signNumber) - 1, 1);
}

std::string zodiacSymbolUtf8(char glyph) {
  // The glyph characters run from '^' (Aries, U+2648) to 'f' (Sagittarius, U+2650),
  // then 'g'..'i' for Capricorn..Pisces (U+2651..U+2653): one unbroken run of codes.
  if (glyph < '^' || glyph > 'i') return {};
  std::string out;
  // The offset from '^' picks the code point: 'g' is nine past '^', giving U+2648 + 9 = U+2651.
  appendUtf8(out, 0x2648 + static_cast<char32_t>(glyph - '^'));
  return out;
}

}  // namespace zdarki
