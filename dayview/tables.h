#pragma once
// The Polish words of the day sheet, as UTF-8 text. Each lookup takes a value its
// callers derive from a valid date or sign number; a value that is not ok() or a sign
// number outside 1..12 gives "".
#include <chrono>
#include <string>

namespace zdarki {

const std::string& weekdayName(std::chrono::weekday day);      // Sunday = "niedziela" .. Saturday = "sobota"
const std::string& monthGenitive(std::chrono::month month);    // January = "stycznia" .. December = "grudnia"
const std::string& monthNominative(std::chrono::month month);  // January = "styczeń" .. December = "grudzień"
const std::string& quarterDigit(std::chrono::month month);     // "1".."4"

// The zodiac symbol characters in sign order from Capricorn, as the symbol font of the
// sign label draws them: "ghi^_`abcdef".
const std::string& zodiacGlyphs();
std::string zodiacGlyph(int signNumber);  // 1..12, one character

// The Unicode symbol (U+2648..U+2653) for a character of zodiacGlyphs(), as UTF-8;
// "" for any other character.
std::string zodiacSymbolUtf8(char glyph);

}  // namespace zdarki
