#include "name_forms.h"

#include <algorithm>
#include <array>

#include "encoding.h"

namespace zdarki {
namespace {

// Each upper-case accented letter of Windows-1250 and its plain letter.
constexpr std::array<std::pair<const char*, char>, 40> kPlainLetters = {{
    {"Ą", 'a'}, {"Ă", 'a'}, {"Á", 'a'}, {"Â", 'a'}, {"Ä", 'a'}, {"Ć", 'c'}, {"Č", 'c'}, {"Ç", 'c'},
    {"Ď", 'd'}, {"Đ", 'd'}, {"Ę", 'e'}, {"É", 'e'}, {"Ë", 'e'}, {"Ě", 'e'}, {"Í", 'i'}, {"Î", 'i'},
    {"Ł", 'l'}, {"Ľ", 'l'}, {"Ĺ", 'l'}, {"Ń", 'n'}, {"Ň", 'n'}, {"Ó", 'o'}, {"Ô", 'o'}, {"Ö", 'o'},
    {"Ő", 'o'}, {"Ŕ", 'r'}, {"Ř", 'r'}, {"Ś", 's'}, {"Š", 's'}, {"Ş", 's'}, {"Ť", 't'}, {"Ţ", 't'},
    {"Ú", 'u'}, {"Ů", 'u'}, {"Ü", 'u'}, {"Ű", 'u'}, {"Ý", 'y'}, {"Ź", 'z'}, {"Ż", 'z'}, {"Ž", 'z'},
}};

// The plain letter of each accented capital, by code point (all lie below U+0180); 0
// where there is none.
std::array<char, 0x180> makePlainLetters() {
  std::array<char, 0x180> plain{};
  for (const auto& [accented, letter] : kPlainLetters) {
    std::size_t pos = 0;
    plain[nextCodePoint(accented, pos)] = letter;
  }
  return plain;
}

// The name without its last `count` characters.
std::string_view withoutLast(std::string_view name, std::size_t count) {
  std::size_t end = name.size();
  for (; count > 0 && end > 0; --count) {
    --end;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // back to the lead byte
  }
  return name.substr(0, end);
}

// The character before the last `count` characters of the name (the last one for 0); ""
// when the name is not longer than `count` characters.
std::string_view characterBeforeLast(std::string_view name, std::size_t count) {
  const std::string_view before = withoutLast(name, count);
  return before.substr(withoutLast(before, 1).size());
}

bool endsWith(std::string_view name, std::string_view ending) { return name.ends_with(ending); }

bool isVowel(std::string_view letter) {
  constexpr std::string_view kVowels[] = {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó"};
  return std::find(std::begin(kVowels), std::end(kVowels), letter) != std::end(kVowels);
}

// `name` without its last `drop` letters, then `ending`.
std::string replacedEnding(std::string_view name, std::size_t drop, std::string_view ending) {
  return std::string(withoutLast(name, drop)) + std::string(ending);
}

// Whether the letter before the last `ending` letters is a vowel.
bool afterVowel(std::string_view name, std::size_t ending) {
  return isVowel(characterBeforeLast(name, ending));
}

void addFeminineGenitive(std::string_view name, std::vector<std::string>& out) {
  // -ia, -ea, -ka, -ga, -la: the a becomes i (Maria, Monika, Aniela); none of them ends in -ja.
  if (endsWith(name, "ia") || endsWith(name, "ea") || endsWith(name, "ka") || endsWith(name, "ga") ||
      endsWith(name, "la"))
    out.push_back(replacedEnding(name, 1, "i"));
  else if (endsWith(name, "ja"))
    out.push_back(replacedEnding(name, 2, afterVowel(name, 2) ? "i" : "ji"));
  else
    out.push_back(replacedEnding(name, 1, "y"));
}

void addConsonantGenitive(std::string_view name, std::vector<std::string>& out) {
  out.push_back(std::string(name) + "a");
  // The fleeting e of the last syllable drops out before the ending.
  if (endsWith(name, "ek")) out.push_back(replacedEnding(name, 2, "ka"));
  if (endsWith(name, "eł")) out.push_back(replacedEnding(name, 2, "ła"));
  if (endsWith(name, "er")) out.push_back(replacedEnding(name, 2, "ra"));
  if (endsWith(name, "niec"))
    out.push_back(replacedEnding(name, 4, "ńca"));
  else if (endsWith(name, "ec"))
    out.push_back(replacedEnding(name, 2, "ca"));
}

// The rules above, for one reading of the name (lower case, Polish letters as read).
void addGenitives(const std::string& name, std::vector<std::string>& out) {
  out.push_back(name);
  switch (name.back()) {
    case 'a':
      addFeminineGenitive(name, out);
      break;
    case 'y':
      out.push_back(replacedEnding(name, 1, "ego"));
      break;
    case 'i':
      out.push_back(name + "ego");
      break;
    case 'o':
      out.push_back(replacedEnding(name, 1, "a"));
      out.push_back(name + "na");
      break;
    case 'e':
    case 'u':
      break;  // no rule (Beatrycze): the name itself only
    default:
      if (!isVowel(characterBeforeLast(name, 0))) addConsonantGenitive(name, out);
  }
}

// The name as typed, and the reading with ł where the ending's plain l may stand for it:
// the rules tell -ła from -la and drop the e of -eł, which a keyboard without Polish
// letters cannot show.
std::vector<std::string> readingsOf(const std::string& name) {
  std::vector<std::string> readings{name};
  if (endsWith(name, "la")) readings.push_back(replacedEnding(name, 2, "ła"));
  if (endsWith(name, "el")) readings.push_back(replacedEnding(name, 1, "ł"));
  return readings;
}

}  // namespace

std::string foldName(std::string_view utf8) {
  static const std::array<char, 0x180> plain = makePlainLetters();
  const std::string upper = upperCaseLetters(utf8);
  std::string folded;
  folded.reserve(upper.size());
  for (std::size_t pos = 0; pos < upper.size();) {
    const std::size_t start = pos;
    const char32_t cp = nextCodePoint(upper, pos);
    if (cp >= 'A' && cp <= 'Z') {
      folded += static_cast<char>(cp - 'A' + 'a');
    } else if (cp < plain.size() && plain[cp] != 0) {
      folded += plain[cp];
    } else {
      folded.append(upper, start, pos - start);
    }
  }
  return folded;
}

std::vector<std::string> genitiveCandidates(std::string_view utf8) {
  const std::string name = lowerCaseLetters(utf8);
  if (name.empty()) return {};
  std::vector<std::string> out;
  for (const std::string& reading : readingsOf(name)) addGenitives(reading, out);
  std::vector<std::string> unique;
  for (const std::string& form : out) {
    std::string folded = foldName(form);
    if (std::find(unique.begin(), unique.end(), folded) == unique.end()) unique.push_back(std::move(folded));
  }
  return unique;
}

}  // namespace zdarki
