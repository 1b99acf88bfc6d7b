#pragma once
// The Polish words of the day sheet, as UTF-8 text. Each lookup takes the index its
// callers derive from a valid date or sign number; an index outside the table gives "".
#include <string>

namespace zdarki {

const std::string& weekdayName(int dayOfWeek);    // 1 = "niedziela" .. 7 = "sobota"
const std::string& monthGenitive(int month);      // 1 = "stycznia" .. 12 = "grudnia"
const std::string& monthNominative(int month);    // 1 = "styczeń" .. 12 = "grudzień"
const std::string& quarterDigit(int month);       // "1".."4"

// The zodiac symbol characters in sign order from Capricorn, as the symbol font of the
// sign label draws them: "ghi^_`abcdef".
const std::string& zodiacGlyphs();
std::string zodiacGlyph(int signNumber);  // 1..12, one character

// The Unicode symbol (U+2648..U+2653) for a character of zodiacGlyphs(), as UTF-8;
// "" for any other character.
std::string zodiacSymbolUtf8(char glyph);

}  // namespace zdarki
