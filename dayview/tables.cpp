#include "tables.h"

#include <array>
#include <string_view>

#include "encoding.h"

namespace zdarki {
namespace {

template <std::size_t N>
const std::string& lookup(const std::array<std::string, N>& table, int oneBasedIndex) {
  static const std::string kNone;
  if (oneBasedIndex < 1 || static_cast<std::size_t>(oneBasedIndex) > N) return kNone;
  return table[static_cast<std::size_t>(oneBasedIndex) - 1];
}

}  // namespace

const std::string& weekdayName(int dayOfWeek) {
  static const std::array<std::string, 7> table = {
      "niedziela", "poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota"};
  return lookup(table, dayOfWeek);
}

const std::string& monthGenitive(int month) {
  static const std::array<std::string, 12> table = {
      "stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
      "września", "października", "listopada", "grudnia"};
  return lookup(table, month);
}

const std::string& monthNominative(int month) {
  static const std::array<std::string, 12> table = {
      "styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień",
      "wrzesień", "październik", "listopad", "grudzień"};
  return lookup(table, month);
}

const std::string& quarterDigit(int month) {
  static const std::array<std::string, 12> table = {"1", "1", "1", "2", "2", "2",
                                                    "3", "3", "3", "4", "4", "4"};
  return lookup(table, month);
}

const std::string& zodiacGlyphs() {
  static const std::string glyphs = "ghi^_`abcdef";
  return glyphs;
}

std::string zodiacGlyph(int signNumber) {
  if (signNumber < 1 || signNumber > 12) return {};
  return zodiacGlyphs().substr(static_cast<std::size_t>(signNumber) - 1, 1);
}

std::string zodiacSymbolUtf8(char glyph) {
  // The glyph characters run from '^' (Aries, U+2648) to 'f' (Sagittarius, U+2650),
  // then 'g'..'i' for Capricorn..Pisces (U+2651..U+2653): one unbroken run of codes.
  if (glyph < '^' || glyph > 'i') return {};
  std::string out;
  appendUtf8(out, 0x2648 + static_cast<char32_t>(glyph - '^'));
  return out;
}

}  // namespace zdarki
